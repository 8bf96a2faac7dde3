#pragma once
// The play scene's interface: upgrade tabs between runs, progress during a run.

#include "platform/Component.h"

class clInterface : public zx::Component {
public:
    virtual void Init() {}
    virtual void Finish() {}
};
