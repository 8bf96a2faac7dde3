#pragma once
// Named layers of scene objects: the physics queries and the 2D point query
// filter by them. Layer i is bit i of a mask.

#include <string_view>

namespace zx {

class Layers {
public:
    static constexpr int kDefault = 0;
    static constexpr int kCount = 16;
    /// The layer called `name`, or -1 when there is none.
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    static int Mask(std::string_view name) {
        int l = NameToLayer(name);
        return l < 0 ? 0 : (1 << l);
    }
};

}  // namespace zx
