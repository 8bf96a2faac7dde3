#pragma once
// Weak references to scene objects and components.
//
// Every scene object and component takes a handle (slot index + generation)
// from one process-wide table when it is created and gives it back when it is
// destroyed. A Ref keeps the handle and the raw pointer; reading it checks the
// slot's generation first, so a Ref to something destroyed reads as empty.
// Generations come from one counter that never goes back, so a handle is never
// valid twice, even across scene resets.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zx {

struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;  ///< 0 = never valid
    bool operator==(const Handle&) const = default;
};

class HandleTable {
public:
    static Handle Acquire();
    static void Release(Handle handle);
    /// Read on every access through a Ref, so it is one bounds check and one array
    /// read, inlined where it is used.
    static bool IsAlive(Handle handle) {
        return handle.generation != 0 && handle.index < slots_.count &&
               slots_.generations[handle.index] == handle.generation;
    }
    /// Handles in use; tests use it to check nothing leaks.
    static size_t LiveCount();

private:
    // A view of the table's generations (0 while a slot is free), updated whenever
    // the table grows. Plain data, set before any handle exists and never torn
    // down, so handles given back during static destruction at exit still read it.
    struct Slots {
        const uint32_t* generations;
        size_t count;
    };
    static constinit inline Slots slots_{nullptr, 0};
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
    Ref(const Ref<U>& other) : handle_(other.handle()), ptr_(other.raw()) {}

    void Reset(T* target = nullptr) {
        ptr_ = target;
        handle_ = target ? target->GetHandle() : Handle{};
    }

    /// The target, or nullptr once it has been destroyed.
    T* get() const { return (ptr_ && HandleTable::IsAlive(handle_)) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return handle_ == other.handle_; }
    bool operator==(const T* other) const { return get() == other; }

    Handle handle() const { return handle_; }
    /// The pointer without the liveness check; only for conversions between Refs.
    T* raw() const { return ptr_; }

private:
    Handle handle_;
    T* ptr_ = nullptr;
};

}  // namespace zx
