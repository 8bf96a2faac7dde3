#pragma once
// Every live renderable of one kind, in creation order. Renderables join in
// their constructor and leave in their destructor, so the renderer never
// walks the scene to find them; it only skips those that are not visible.

#include <algorithm>
#include <vector>

namespace zx {

template <class T>
class RenderList {
public:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) {
        auto& items = Items();
        auto it = std::find(items.begin(), items.end(), item);
        if (it != items.end()) {
            items.erase(it);
        }
    }
};

}  // namespace zx
