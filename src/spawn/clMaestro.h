#pragma once
// The ladder: 20 steps of 31 nodes, pushed ahead of the craft in 60-unit strides.

#include "platform/Component.h"

class clMaestro : public zx::Component {
public:
    virtual void Init() {}
    virtual void Process() {}
    virtual void Finish() {}
};
