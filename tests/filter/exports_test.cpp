/*
 * Checks which symbols the built shared libraries expose, and how the filter's entry points answer
 * simple, missing or refused arguments. DynamicExports turns readelf's listing into a set of
 * names, which the export tests compare with the expected ones. The other tests call the entry
 * points directly, with records made by the host fixture. Those on fltFreeData turn on who owns a
 * drawing, and rely partly on a sanitizer build to notice a wrong or missing release.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "filter/host_fixture.h"
#include "host/filter_extensions.h"
#include "host/status.h"

namespace {

// The names of the defined global symbols in a shared library's dynamic symbol table.
std::set<std::string> DynamicExports(const std::string& library) {
    // The wide format keeps each symbol on one line, which the parsing below depends on.
    const std::string command = "readelf --dyn-syms -W " + library;
    // pclose is the deleter, so the pipe is closed on every return once popen has succeeded.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::set<std::string> names;
    if (!pipe) {
        // An empty set cannot pass for success, as each caller expects at least one name. The same
        // happens if readelf itself fails to run and prints no rows.
        return names;
    }
    char line[1024];
    while (fgets(line, sizeof line, pipe.get()) != nullptr) {
        std::istringstream fields(line);
        std::string num, value, size, type, bind, vis, ndx, name;
        // A symbol row has eight columns. Blank lines, the table's title and the unnamed first
        // entry have fewer and are skipped; the heading row does parse, but its "Bind" column
        // fails the test below.
        if (!(fields >> num >> value >> size >> type >> bind >> vis >> ndx >> name)) {
            continue;
        }
        // UND marks a symbol the library imports. Weak definitions are visible to other libraries
        // just as global ones are, so they count as exports.
        if (ndx != "UND" && (bind == "GLOBAL" || bind == "WEAK") && type != "SECTION") {
            // Drops a version suffix: "name@@V1" becomes "name". Without an '@', find gives npos
            // and the whole name is kept.
            names.insert(name.substr(0, name.find('@')));
        }
    }
    return names;
}

// The five exports and the extension entry points of host/filter_extensions.h.
TEST(Exports, FilterExportsTheFiveNamesAndTheExtensions) {
    // Sets are compared whole, so an extra export fails the test just as a missing one does. A new
    // entry point has to be added here.
    const std::set<std::string> expected = {"DllMain",   "fltInfo",      "fltLoad",
                                            "fltSave",   "fltFreeData",  "fltInfoEx",
                                            "fltLoadEx", "fltStatusText"};
    EXPECT_EQ(DynamicExports(SVGF_BINARY_DIR "/lib/libqfsvg14n.so"), expected);
}

// Each host library exports its tabled operations as C functions (unmangled
// names) and nothing else.
TEST(Exports, HostLibrariesExportTheirOperationsAndNothingElse) {
    // A function that lost its C linkage would appear under a mangled name and fail the
    // comparison.
    const std::set<std::string> imaging = {"ikAllocate",
                                           "ikFree",
                                           "ikReallocate",
                                           "ikOpen",
                                           "ikClose",
                                           "ikRead",
                                           "ikSeek",
                                           "ikWrite",
                                           "ikInitBitmap",
                                           "ikAllocBitmapStorage",
                                           "ikGetDeviceContext",
                                           "ikReleaseDeviceContext",
                                           "ikFillBitmap",
                                           "ikFreeBitmap",
                                           "ikBeginRowAccess",
                                           "ikGetRow",
                                           "ikEndRowAccess"};
    EXPECT_EQ(DynamicExports(SVGF_BINARY_DIR "/lib/libqikrn14n.so"), imaging);
    const std::set<std::string> fileformat = {"ffLoadFile", "ffLoadMemory", "ffSaveFile",
                                              "ffSaveMemory"};
    EXPECT_EQ(DynamicExports(SVGF_BINARY_DIR "/lib/libqifil14n.so"), fileformat);
    // The vector kernel: every tabled operation is there, and only vk* names.
    const auto vector = DynamicExports(SVGF_BINARY_DIR "/lib/libqvkrn14n.so");
    // Unlike the sets above, this list need not be complete: a further export passes if it starts
    // with "vk".
    for (const char* name :
         {"vkInitDrawing",      "vkReleaseDrawing", "vkSizeQuery",        "vkPaint",
          "vkRefreshView",      "vkFitView",        "vkSetExtents",       "vkGetExtents",
          "vkSetOrigin",        "vkAddLayer",       "vkSelectLayer",      "vkAddGroup",
          "vkInitObjectRecord", "vkAddObject",      "vkAddObjectToGroup", "vkExtentQuery",
          "vkGetClipState",     "vkSetClipState",   "vkCreateList",       "vkAppendToList",
          "vkFreeList",         "vkPenAsLogPen",    "vkBrushAsLogBrush",  "vkEnumerateObjects",
          "vkGetObjectRecord",  "vkCurveAsPoints",  "vkOutlineAsPoints",  "vkFreePoints"}) {
        EXPECT_EQ(vector.count(name), 1u) << name;
    }
    for (const std::string& name : vector) {
        // rfind with position 0 looks only at the start of the name, so it gives 0 for the prefix
        // and npos otherwise.
        EXPECT_EQ(name.rfind("vk", 0), 0u) << name;
    }
}

// The words svgfilter prints for a status, for hosts that print them too.
TEST(Exports, StatusTextGivesEachStatusItsMeaning) {
    // Success is 1, not 0: a 0 gets the same fallback text as an unknown number such as 12345.
    const std::pair<std::int32_t, const char*> cases[] = {
        {1, "success"},
        {-1, "no memory"},
        {-9, "not an SVG file or malformed XML"},
        {-778, "a required attribute is missing"},
        {12345, "a status passed on from a host library"},
        {0, "a status passed on from a host library"},
    };
    for (const auto& [status, text] : cases) {
        EXPECT_STREQ(fltStatusText(status), text) << status;
    }
}

TEST(Exports, DllMainSucceedsForEveryReason) {
    for (std::uint32_t reason : {0u, 1u, 2u, 3u}) {
        EXPECT_EQ(DllMain(nullptr, reason, nullptr), 1);
    }
}

TEST(FreeData, FlagOrNullFreesNothing) {
    svgf::test::HostHandle host;
    // The 0 says that the drawing is the host's, so freeing this cache later leaves the handle
    // alone.
    DrawingCache* cache = svgf::test::NewCache(host.handle, 0);
    // A nonzero flag returns success but keeps the cache, which is why it can still be read and
    // then freed below.
    EXPECT_EQ(fltFreeData(cache, 1), svgf::kOk);
    EXPECT_EQ(fltFreeData(nullptr, 0), svgf::kOk);
    // Still ours to free: the sanitizer build reports a double free otherwise.
    EXPECT_EQ(svgf::test::Get(cache->handle), host.handle);
    EXPECT_EQ(fltFreeData(cache, 0), svgf::kOk);
}

TEST(FreeData, HostHandleIsLeftAloneOwnedHandleIsReleased) {
    svgf::test::HostHandle host;
    EXPECT_EQ(fltFreeData(svgf::test::NewCache(host.handle, 0), 0), svgf::kOk);
    // The write only touches the handle's memory, so that a sanitizer build would report it had
    // fltFreeData released the drawing.
    host.handle->field517 = 5;  // the handle is still alive and the host's
    svgf::test::HostHandle owned;
    // Here the 1 makes the cache the owner. Release passes the handle on, and fltFreeData has to
    // free both the cache and the drawing.
    EXPECT_EQ(fltFreeData(svgf::test::NewCache(owned.Release(), 1), 0), svgf::kOk);
    // The sanitizer build's leak check sees the owned handle go.
}

TEST(Save, EntryChecks) {
    // The handle and name are filled in first, so that the flag alone decides the first two
    // results. With the flag at 1, a null handle gives kMissing instead, as does a null request.
    auto request = svgf::test::Record<SaveRequest>();
    svgf::test::HostHandle host;
    request->handle = host.handle;
    request->fileName = "/nonexistent/out.svg";
    EXPECT_EQ(fltSave(request.get()), svgf::kNotSvg);
    request->saveFlag = 2;
    EXPECT_EQ(fltSave(request.get()), svgf::kNotSvg);
    request->saveFlag = 1;
    request->handle = nullptr;
    EXPECT_EQ(fltSave(request.get()), svgf::kMissing);
    EXPECT_EQ(fltSave(nullptr), svgf::kMissing);
}

TEST(Info, RefusesFilesWithoutTheDeclarationAndAttachesNothing) {
    svgf::test::TempDir dir;
    // An empty file, markup after one, two or four stray characters, and plain text. A missing
    // declaration is not itself the reason for refusal, since document_start_test.cpp has files
    // without one accepted.
    for (const std::string contents :
         {"", "x<?xml?><svg/>", "xy<?xml?><svg/>", "wxyz<?xml?><svg/>", "plain text, not XML\n"}) {
        const std::string path = dir.Write("a.svg", contents);
        const std::int32_t file = ikOpen(path.c_str(), 0x8000, 0x100);
        ASSERT_GE(file, 0);
        auto request = svgf::test::Record<InfoRequest>();
        auto info = svgf::test::Record<FileInfoRecord>();
        auto hostFile = svgf::test::Record<HostFileRecord>();
        request->file = file;
        request->info = info.get();
        request->hostFile = hostFile.get();
        EXPECT_EQ(fltInfo(request.get()), svgf::kNotSvg) << contents;
        // After a refusal the host file has no cache, so the host has nothing to pass to
        // fltFreeData, and the format is still 0.
        EXPECT_EQ(svgf::test::Get(hostFile->cache), nullptr);
        EXPECT_EQ(svgf::test::Get(info->format), 0);
        ikClose(file);
    }
}

TEST(Info, MissingRecordsAreRefused) {
    auto request = svgf::test::Record<InfoRequest>();
    EXPECT_EQ(fltInfo(nullptr), svgf::kMissing);
    EXPECT_EQ(fltInfo(request.get()), svgf::kMissing);  // no FileInfoRecord
    auto info = svgf::test::Record<FileInfoRecord>();
    request->info = info.get();
    // With the info record present, the bad file number is what fails. The test fixes no
    // particular status for it, only that it is not success.
    request->file = -1;
    EXPECT_NE(fltInfo(request.get()), svgf::kOk);
}

}  // namespace
