#pragma once
// Switches its object off as soon as it is created: helpers that are visible
// only while a template is being authored.

#include "platform/Component.h"

class AuthoringOnly : public zx::Component {
public:
    void Awake() override;
};
