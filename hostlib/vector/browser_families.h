// How the full profile picks the family of a text's font list, as browsers
// do on this system: family by family, taking a family only when an
// installed face really is that family (or a face made to its metrics, as
// Liberation Serif is to Times New Roman), the generic names standing for the
// browser's default faces, and the default face when nothing listed is there.
#pragma once

#include <fontconfig/fontconfig.h>

#include <string>
#include <string_view>

namespace svgf::vk {

// The one family fontconfig is asked for in place of the CSS list `families`
// ("Times, serif", "'Foo Bar', sans-serif"), for a face of `weight` (0 or
// 100..1000), slant and width (fontconfig's width, 100 normal).
std::string BrowserFamily(std::string_view families, int weight, bool italic, int width);

// Whether two family names are one face or faces made to the same metrics.
bool SameOrMetricCompatible(std::string_view a, std::string_view b);

// Adds the weight (0 or 100..1000), slant and width (fontconfig's, 100
// normal) a face is asked for to a pattern holding its families, and lets
// fontconfig substitute and default the rest.
void FinishFacePattern(FcPattern* pattern, int weight, bool italic, int width);

}  // namespace svgf::vk
