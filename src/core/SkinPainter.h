#pragma once
// How a saucer wears a shop skin. The content that builds the saucer's model
// hands its painter down here each time it builds one; the craft and the menu
// backdrop repaint through it without knowing the model.

#include <cstdint>

namespace zx {
class SceneObject;
}

class SkinPainter {
public:
    using Paint = void (*)(zx::SceneObject& saucer, int32_t product);

    /// Called by the content when it builds a saucer.
    static void Set(Paint paint) { paint_ = paint; }
    /// Paints `saucer` in the colours of shop product `product`. Nothing
    /// happens before a saucer model was built (a rig without the content has
    /// no skins to wear).
    static void Apply(zx::SceneObject& saucer, int32_t product) {
        if (paint_ != nullptr) {
            paint_(saucer, product);
        }
    }

private:
    static inline Paint paint_ = nullptr;
};
