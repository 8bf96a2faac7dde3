#include "platform/Ref.h"

#include <mutex>

namespace zx {
namespace {

struct Table {
    std::vector<uint32_t> generations;  // per slot; 0 while the slot is free
    std::vector<uint32_t> freeSlots;
    uint32_t nextGeneration = 1;
    size_t live = 0;
};

Table& Shared() {
    // Never freed: objects destroyed during static destruction at exit still
    // give their handles back, so the table must outlive every other static.
    static Table* table = new Table;
    return *table;
}

}  // namespace

Handle HandleTable::Acquire() {
    Table& t = Shared();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(t.generations.size());
        t.generations.push_back(0);
    }
    uint32_t generation = t.nextGeneration++;
    if (t.nextGeneration == 0) {
        t.nextGeneration = 1;
    }
    t.generations[index] = generation;
    slots_ = {t.generations.data(), t.generations.size()};
    ++t.live;
    return Handle{index, generation};
}

void HandleTable::Release(Handle handle) {
    Table& t = Shared();
    if (!IsAlive(handle)) {
        return;
    }
    t.generations[handle.index] = 0;
    t.freeSlots.push_back(handle.index);
    --t.live;
}

size_t HandleTable::LiveCount() {
    return Shared().live;
}

}  // namespace zx
