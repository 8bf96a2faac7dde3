#pragma once
// The points and tokens counters of a run.

#include "platform/Component.h"

class clHUD : public zx::Component {};
