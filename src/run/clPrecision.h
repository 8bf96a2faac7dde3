#pragma once
// The launch meter shown before every run.

#include "platform/Component.h"

class clPrecision : public zx::Component {
public:
    virtual void Init() {}
    virtual void Finish() {}
};
