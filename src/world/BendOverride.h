#pragma once
// A marker on scenery that a world-bending effect should leave straight. It
// has no behaviour of its own.

#include "platform/Component.h"

class BendOverride : public zx::Component {};
