#include "base/guard.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace svgf {
namespace {

TEST(Guard, StatusesPassAndExceptionsBecomeStatuses) {
    EXPECT_EQ(Guarded([] { return kOk; }, kNotSvg), kOk);
    EXPECT_EQ(Guarded([] { return kMissing; }, kNotSvg), kMissing);
    EXPECT_EQ(Guarded([]() -> Status { throw std::bad_alloc(); }, kNotSvg), kNoMemory);
    EXPECT_EQ(Guarded([]() -> Status { throw std::runtime_error("x"); }, kNotSvg), kNotSvg);
    EXPECT_EQ(Guarded([]() -> Status { throw 7; }, kBadPicture), kBadPicture);
    // Without a status of its own, any exception is taken as a shortage.
    EXPECT_EQ(Guarded([]() -> Status { throw std::runtime_error("x"); }), kNoMemory);
    bool ran = false;
    GuardedVoid([&] {
        ran = true;
        throw std::runtime_error("x");
    });
    EXPECT_TRUE(ran);
}

Status Twice(Status first, int& calls) {
    SVGF_TRY((++calls, first));
    ++calls;
    return kOk;
}

TEST(Guard, TryReturnsTheFirstFailureAndEvaluatesOnce) {
    int calls = 0;
    EXPECT_EQ(Twice(kMissing, calls), kMissing);
    EXPECT_EQ(calls, 1);
    calls = 0;
    EXPECT_EQ(Twice(kOk, calls), kOk);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace svgf
