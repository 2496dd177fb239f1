// The part-number scan's default thread count follows the processors the
// process may run on.
#include <gtest/gtest.h>

#if defined(__linux__)
#include <sched.h>
#endif

#include "datafile/parallel_scan.hpp"

namespace {

#if defined(__linux__)
TEST(ParallelScan, DefaultThreadsFollowTheProcessorsAllowed) {
    cpu_set_t before;
    CPU_ZERO(&before);
    ASSERT_EQ(::sched_getaffinity(0, sizeof before, &before), 0);
    const int here = ::sched_getcpu();
    ASSERT_GE(here, 0);
    // Limited to one processor (as by taskset or a container): one thread,
    // however many the machine has.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(here, &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned limited = datafile::default_parallel_scan().threads;
    ASSERT_EQ(::sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(limited, 1U);
    // With the processors back, as many as allowed, at most eight.
    const unsigned allowed = static_cast<unsigned>(CPU_COUNT(&before));
    EXPECT_EQ(datafile::default_parallel_scan().threads, std::min(allowed, 8U));
}
#endif

}  // namespace
