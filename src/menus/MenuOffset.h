#pragma once
// Nudges its object on tall notched screens (see MenuView::isIphoneX).

#include <glm/vec3.hpp>

#include "platform/Component.h"

class MenuOffset : public zx::Component {
public:
    glm::vec3 iPhoneX{0.0f};  ///< offset in the object's own axes on notched screens

    void Start() override;
};
