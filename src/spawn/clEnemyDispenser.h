#pragma once
// Lays one authored pattern on the ladder per stride.

#include "platform/Component.h"

class clEnemyDispenser : public zx::Component {
public:
    virtual void Init() {}
    virtual void StartPatternMode() {}
    virtual void Process() {}
    virtual void Finish() {}
};
