#pragma once
// Every live renderable of one kind, in creation order. Renderables join in
// their constructor and leave in their destructor, so the renderer never
// walks the scene to find them; it only skips those that are not visible.
//
// A run's end frees a few thousand renderables out of the middle of a list of
// ten thousand: each knows its place, leaves a hole there, and the holes are
// closed (the order kept) when the list is next read or half of it is holes.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zx {

/// T keeps its place in the list in a public `size_t renderSlot`, which only the list sets.
template <class T>
class RenderList {
public:
    /// Every live item, in creation order.
    static const std::vector<T*>& Items() {
        List& list = Shared();
        if (list.holes > 0) {
            Close(list);
        }
        return list.items;
    }
    static void Add(T* item) {
        List& list = Shared();
        item->renderSlot = list.items.size();
        list.items.push_back(item);
    }
    static void Remove(T* item) {
        List& list = Shared();
        const size_t slot = item->renderSlot;
        if (slot >= list.items.size() || list.items[slot] != item) {
            return;
        }
        list.items[slot] = nullptr;
        if (++list.holes * 2 > list.items.size()) {
            Close(list);
        }
    }

private:
    struct List {
        std::vector<T*> items;
        size_t holes = 0;
    };
    static List& Shared() {
        static List list;
        return list;
    }
    static void Close(List& list) {
        std::erase(list.items, nullptr);
        for (size_t i = 0; i < list.items.size(); ++i) {
            list.items[i]->renderSlot = i;
        }
        list.holes = 0;
    }
};

}  // namespace zx
