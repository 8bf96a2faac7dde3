#pragma once
// Owns every ground object of a run: builds a cache of parked copies per
// object type at run start and lends them to the dispenser.

#include "platform/Component.h"

class clEnemyFactory : public zx::Component {
public:
    virtual void Init() {}
    virtual void Process() {}
    virtual void Finish() {}
};
