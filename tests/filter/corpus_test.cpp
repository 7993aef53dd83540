// The real-world corpus (tests/data/corpus, files as common tools write
// them): how many load strictly and how many tolerantly. The counts may only
// grow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "filter/host_fixture.h"
#include "host/filter_extensions.h"
#include "host/status.h"

namespace {

// What the corpus gave when it was made; a change that lowers either fails.
// Seven icons without an XML declaration (Adwaita, Font Awesome) raised them
// from 11 and 19: all load tolerantly, two strictly (the others carry
// attributes such as overflow and aria-label that a strict load refuses).
constexpr int kStrictAtLeast = 13;
constexpr int kTolerantAtLeast = 26;

std::int32_t LoadWith(const std::string& path, std::uint32_t flags) {
    svgf::test::HostHandle host;
    auto request = svgf::test::Record<LoadRequest>();
    request->mode = 1;
    request->handle = host.handle;
    request->fileName = path.c_str();
    const SvgLoadOptions options{sizeof(SvgLoadOptions), flags, nullptr, nullptr, nullptr, nullptr};
    return fltLoadEx(request.get(), &options);
}

std::int32_t LoadPlain(const std::string& path) {
    svgf::test::HostHandle host;
    auto request = svgf::test::Record<LoadRequest>();
    request->mode = 1;
    request->handle = host.handle;
    request->fileName = path.c_str();
    return fltLoad(request.get());
}

TEST(Corpus, StrictAndTolerantCountsDoNotFall) {
    std::vector<std::string> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(SVGF_SOURCE_DIR "/tests/data/corpus")) {
        if (entry.path().extension() == ".svg") {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), static_cast<std::size_t>(kTolerantAtLeast));
    int strict = 0;
    int tolerant = 0;
    for (const std::string& file : files) {
        const std::int32_t strictStatus = LoadWith(file, 0);
        EXPECT_EQ(strictStatus, LoadPlain(file)) << file;
        const bool strictOk = strictStatus == svgf::kOk;
        const bool tolerantOk = LoadWith(file, kSvgLoadTolerant) == svgf::kOk;
        strict += strictOk ? 1 : 0;
        tolerant += tolerantOk ? 1 : 0;
        // Whatever loads strictly loads tolerantly too.
        EXPECT_TRUE(tolerantOk || !strictOk) << file;
    }
    std::printf("corpus: %zu files, %d load strictly, %d tolerantly\n", files.size(), strict,
                tolerant);
    EXPECT_GE(strict, kStrictAtLeast);
    EXPECT_GE(tolerant, kTolerantAtLeast);
}

}  // namespace
