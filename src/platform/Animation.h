#pragma once
// A legacy animation component: plays named procedural clips on its object.

#include "platform/Component.h"

namespace zx {

class Animation : public Component {
public:
    float speed = 1.0f;
};

}  // namespace zx
