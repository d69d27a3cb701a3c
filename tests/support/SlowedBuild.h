#pragma once
// How many times slower than the plain build this build runs the same code. The sanitizers'
// builds check every memory access (ThreadSanitizer every access between threads too), so a
// bound on wall time that a test states (a turn of the event loop, "within 500 ms") is scaled
// by it, as platform::scaledMs scales the program's own timers when time runs faster.
#include <QtGlobal>

namespace testsupport {

#if defined(__SANITIZE_THREAD__)
#define BRWD_TEST_SLOWDOWN 10
#elif defined(__SANITIZE_ADDRESS__)
#define BRWD_TEST_SLOWDOWN 3
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define BRWD_TEST_SLOWDOWN 10
#elif __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define BRWD_TEST_SLOWDOWN 3
#endif
#endif
#ifndef BRWD_TEST_SLOWDOWN
#define BRWD_TEST_SLOWDOWN 1
#endif

constexpr int kBuildSlowdown = BRWD_TEST_SLOWDOWN;
#undef BRWD_TEST_SLOWDOWN

// A bound of `ms` on the plain build, in this build.
constexpr qint64 slowedMs(qint64 ms) { return ms * kBuildSlowdown; }

} // namespace testsupport
