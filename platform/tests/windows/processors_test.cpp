// The processor count on Windows follows the process's affinity mask.
#include "platform/processors.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <bit>
#include <cstdint>

namespace {

TEST(UsableProcessorCount, FollowsTheAffinityMask) {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
    EXPECT_EQ(platform::usableProcessorCount(),
              static_cast<std::size_t>(std::popcount(static_cast<std::uint64_t>(process))));
    // ~process + 1 is the negation, so the AND keeps only the lowest set bit: a mask 0b1100 gives
    // 0b0100, a single processor.
    const DWORD_PTR lowest = process & (~process + 1);
    ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), lowest));
    const std::size_t onOne = platform::usableProcessorCount();
    // The full mask goes back before the check, so a failure doesn't leave the process on one
    // processor.
    SetProcessAffinityMask(GetCurrentProcess(), process);
    EXPECT_EQ(onOne, 1u);
}

} // namespace
