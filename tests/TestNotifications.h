#pragma once
// Names the test rigs and benches post to their own observers; the game never
// posts them.

#include "core/Notifications.h"

// X(NAME): the constant TestNtf::NAME holds the string "NAME".
#define ZX_TEST_NOTIFICATIONS(X) \
    X(NTF_BENCH)                 \
    X(NTF_BENCH_DOWN)            \
    X(NTF_FIRST)                 \
    X(NTF_NO_ARG)                \
    X(NTF_TEST)                  \
    X(NTF_TEST_ARRIVED)          \
    X(NTF_TEST_DOWN)             \
    X(NTF_TEST_RESULT)           \
    X(NTF_TEST_TAP)              \
    X(NTF_TEST_UP)               \
    X(NTF_X)

struct TestNtf {
#define ZX_NOTIFICATION_CONSTANT(name) static constexpr NotificationName name{#name};
    ZX_TEST_NOTIFICATIONS(ZX_NOTIFICATION_CONSTANT)
#undef ZX_NOTIFICATION_CONSTANT
};
