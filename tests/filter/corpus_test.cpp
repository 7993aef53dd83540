// The real-world corpus (tests/data/corpus, files as common tools write
// them): how many load strictly and how many tolerantly. The counts may only
// grow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "filter/host_fixture.h"
#include "host/filter_extensions.h"
#include "host/status.h"
#include "host/vector_kernel.h"
#include "host/vector_records.h"

namespace {

// What the corpus gave when it was made; a change that lowers either fails.
// Seven icons without an XML declaration (Adwaita, Font Awesome) raised them
// from 11 and 19: all load tolerantly, two strictly (the others carry
// attributes such as overflow and aria-label that a strict load refuses).
// Three files laid out as a design tool exports them (class rules in a style
// element, written by hand) raised them to 16 and 29.
constexpr int kStrictAtLeast = 16;
constexpr int kTolerantAtLeast = 29;

// The full profile: how many load, and how many of those with no problem
// reported at all (a file whose style sheets, images or values the full
// profile reads whole counts here).
// A file declaring its shapes as entities raised them from 29 and 27.
constexpr int kFullAtLeast = 30;
constexpr int kFullCleanAtLeast = 28;

void CountProblem(const SvgDiagnostic*, void* user) {
    ++*static_cast<int*>(user);
}

std::int32_t LoadWith(const std::string& path, std::uint32_t flags, int* problems = nullptr) {
    svgf::test::HostHandle host;
    auto request = svgf::test::Record<LoadRequest>();
    request->mode = 1;
    request->handle = host.handle;
    request->fileName = path.c_str();
    const SvgLoadOptions options{sizeof(SvgLoadOptions),
                                 flags,
                                 problems != nullptr ? CountProblem : nullptr,
                                 problems,
                                 nullptr,
                                 nullptr,
                                 nullptr};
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
    int full = 0;
    int fullClean = 0;
    for (const std::string& file : files) {
        const std::int32_t strictStatus = LoadWith(file, 0);
        EXPECT_EQ(strictStatus, LoadPlain(file)) << file;
        const bool strictOk = strictStatus == svgf::kOk;
        const bool tolerantOk = LoadWith(file, kSvgLoadTolerant) == svgf::kOk;
        strict += strictOk ? 1 : 0;
        tolerant += tolerantOk ? 1 : 0;
        // Whatever loads strictly loads tolerantly too.
        EXPECT_TRUE(tolerantOk || !strictOk) << file;
        int problems = 0;
        if (LoadWith(file, kSvgLoadFull, &problems) == svgf::kOk) {
            ++full;
            fullClean += problems == 0 ? 1 : 0;
        }
    }
    std::printf(
        "corpus: %zu files, %d load strictly, %d tolerantly, %d in the full profile (%d "
        "with no problem)\n",
        files.size(), strict, tolerant, full, fullClean);
    EXPECT_GE(strict, kStrictAtLeast);
    EXPECT_GE(tolerant, kTolerantAtLeast);
    EXPECT_GE(full, kFullAtLeast);
    EXPECT_GE(fullClean, kFullCleanAtLeast);
}

// Files laid out as design tools export them give every shape its paint
// through class rules of a style element: the full profile paints each
// shape as its rule says, the classic profile reads no rule and leaves
// shapes in the default black.
std::int32_t CountBlackFill(VectorHandle* handle, const ObjectHeader* object, void* user) {
    std::vector<std::uint8_t> record(static_cast<std::size_t>(object->size));
    if (vkGetObjectRecord(handle, object, object->type, record.data()) != svgf::kOk) {
        return svgf::kOk;
    }
    BrushRecord brush{};
    const auto take = [&](auto shape) {
        std::memcpy(&shape, record.data(), std::min(sizeof shape, record.size()));
        brush = shape.brush;
    };
    switch (object->type) {
        case kObjRectangle:
            take(RectangleObject{});
            break;
        case kObjCircle:
            take(CircleObject{});
            break;
        case kObjPath:
            take(PathObject{});
            break;
        default:
            return svgf::kOk;
    }
    if ((object->flags & (kFlagHidden | kFlagClip)) == 0 && brush.style == kBrushSolid &&
        brush.colour == 0) {
        ++*static_cast<int*>(user);
    }
    return svgf::kOk;
}

TEST(Corpus, ClassRulesPaintTheShapesOfDesignToolFiles) {
    for (const char* name : {"illustrator_style_logo.svg", "illustrator_style_chart.svg",
                             "illustrator_style_badge.svg"}) {
        const std::string path = std::string(SVGF_SOURCE_DIR "/tests/data/corpus/") + name;
        int black[2] = {0, 0};
        for (const int full : {0, 1}) {
            svgf::test::HostHandle host;
            auto request = svgf::test::Record<LoadRequest>();
            request->mode = 1;
            request->handle = host.handle;
            request->fileName = path.c_str();
            const SvgLoadOptions options{sizeof(SvgLoadOptions),
                                         full != 0 ? kSvgLoadFull : kSvgLoadTolerant,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr};
            ASSERT_EQ(fltLoadEx(request.get(), &options), svgf::kOk) << name;
            ASSERT_EQ(vkEnumerateObjects(host.handle, CountBlackFill, &black[full], 0), svgf::kOk);
        }
        EXPECT_EQ(black[1], 0) << name << ": full profile";
        EXPECT_GT(black[0], 0) << name << ": classic profile";
    }
}

std::int32_t CountObject(VectorHandle*, const ObjectHeader* object, void* user) {
    // The viewport's frame is a path that is never painted.
    if ((object->type == kObjPath || object->type == kObjText) &&
        (object->flags & kFlagClip) == 0) {
        ++*static_cast<int*>(user);
    }
    return svgf::kOk;
}

// Shapes declared as entities and written as `&Leaf;` in content: the full
// profile draws the five leaves and the label, the classic profile none.
TEST(Corpus, EntityShapesOfDesignToolFilesDraw) {
    const std::string path = SVGF_SOURCE_DIR "/tests/data/corpus/illustrator_style_entities.svg";
    int drawn[2] = {0, 0};
    for (const int full : {0, 1}) {
        svgf::test::HostHandle host;
        auto request = svgf::test::Record<LoadRequest>();
        request->mode = 1;
        request->handle = host.handle;
        request->fileName = path.c_str();
        const SvgLoadOptions options{sizeof(SvgLoadOptions),
                                     full != 0 ? kSvgLoadFull : kSvgLoadTolerant,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr};
        ASSERT_EQ(fltLoadEx(request.get(), &options), svgf::kOk);
        ASSERT_EQ(vkEnumerateObjects(host.handle, CountObject, &drawn[full], 0), svgf::kOk);
    }
    EXPECT_EQ(drawn[1], 6);
    EXPECT_EQ(drawn[0], 0);
}

}  // namespace
