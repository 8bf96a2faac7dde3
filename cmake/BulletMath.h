// Read before every Bullet source file (cmake/Bullet.cmake): Bullet's single
// precision wrappers (btSin, btCos, btAtan2, ...) call the C library's sinf,
// cosf, atan2f, ...; these names are turned into the game's shared math, which
// computes the same bits on every build. The math headers are read first, with
// the names as they are, so only Bullet's own calls change.
#pragma once
#include <math.h>

#include <cmath>

#include "platform/PortableMath.h"

#define sinf ::zx::Math::Sin
#define cosf ::zx::Math::Cos
#define tanf ::zx::Math::Tan
#define asinf ::zx::Math::Asin
#define acosf ::zx::Math::Acos
#define atanf ::zx::Math::Atan
#define atan2f ::zx::Math::Atan2
#define expf ::zx::Math::Exp
#define logf ::zx::Math::Log
#define powf ::zx::Math::Pow
