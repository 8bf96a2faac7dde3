#pragma once
// Switches its object off as soon as it is created: helpers that are visible
// only while a template is being authored.

#include "platform/Component.h"

class clDEBUG_DisableOnAwake : public zx::Component {
public:
    void Awake() override;
};
