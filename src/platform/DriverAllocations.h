#pragma once
// Mesa keeps a few allocations of its start-up and of its first draws until the
// process ends (in code it compiles at run time, so no suppression by name can
// match them). Under the leak checker, calls into the GL driver are wrapped in
// this guard; allocations of the game itself are checked everywhere else.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace zx {

#if defined(__SANITIZE_ADDRESS__)
struct DriverAllocations {
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};
#else
struct DriverAllocations {
    DriverAllocations() {}
    ~DriverAllocations() {}
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};
#endif

}  // namespace zx
