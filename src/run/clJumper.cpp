#include "run/clJumper.h"

bool clJumper::isFlying = false;
