// The filter's exported functions. Each one runs its work under the guard, so
// that no exception reaches the host: running out of memory gives -1, any
// other exception -9.
#include "base/guard.h"
#include "filter/filter_ops.h"
#include "filter/load_options.h"

// The Windows loader calls this; returning 0 at process attach would make the load fail.
SVGF_EXPORT int DllMain(void*, std::uint32_t, void*) {
    return 1;
}

SVGF_EXPORT std::int32_t fltInfo(InfoRequest* request) {
    // The null test comes before the dereference, so a null request gives kMissing and Info always
    // gets a real record.
    return svgf::Guarded([&] { return request ? svgf::Info(*request) : svgf::kMissing; },
                         svgf::kNotSvg);
}

SVGF_EXPORT std::int32_t fltLoad(LoadRequest* request) {
    return svgf::Guarded([&] { return request ? svgf::Load(*request) : svgf::kMissing; },
                         svgf::kNotSvg);
}

SVGF_EXPORT std::int32_t fltInfoEx(InfoRequest* request, const SvgLoadOptions* options) {
    return svgf::Guarded(
        [&] {
            // Options are judged before the request, so when both are bad the caller gets the
            // options' status. SVGF_TRY returns from the lambda, not from the export.
            SVGF_TRY(svgf::CheckLoadOptions(options));
            return request ? svgf::Info(*request, options) : svgf::kMissing;
        },
        svgf::kNotSvg);
}

SVGF_EXPORT std::int32_t fltLoadEx(LoadRequest* request, const SvgLoadOptions* options) {
    return svgf::Guarded(
        [&] {
            // Runs even where Load would not open a file, as in mode 1 with a cache attached.
            SVGF_TRY(svgf::CheckLoadOptions(options));
            return request ? svgf::Load(*request, options) : svgf::kMissing;
        },
        svgf::kNotSvg);
}

SVGF_EXPORT std::int32_t fltSave(SaveRequest* request) {
    return svgf::Guarded([&] { return request ? svgf::Save(*request) : svgf::kMissing; },
                         svgf::kNotSvg);
}

SVGF_EXPORT std::int32_t fltFreeData(DrawingCache* cache, std::int32_t flag) {
    // A null cache is fine here. After flag 0 the host must drop its pointer, since FreeData does
    // not clear the file record's.
    return svgf::Guarded([&] { return svgf::FreeData(cache, flag); }, svgf::kNotSvg);
}

SVGF_EXPORT const char* fltStatusText(std::int32_t status) {
    // Info passes vkSizeQuery's status on unchanged, so a code may have no meaning of its own
    // here.
    const char* meaning = svgf::StatusMeaning(status);
    return meaning != nullptr ? meaning : "a status passed on from a host library";
}
