#pragma once
// The transcendental functions of everything that decides the game, one
// implementation for every build.
//
// Each platform's math library computes sin, atan2, exp or pow its own way
// (glibc's and the browser build's musl differ in the last bit now and then),
// and one different bit in a heading or a price plays a different game. These
// are computed in double precision with nothing but additions, multiplications,
// divisions and square roots, which IEEE 754 fixes to the bit, from the same
// source on every build (compiled without contracted multiply-adds). The float
// versions round the double result once. Accuracy: about 1e-16 relative in
// double, the nearest or next-nearest float in float.
//
// Square roots, fmod, floor, ceil and rounding are exact in every library and
// stay with <cmath>.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace zx::Math {

/// A double's bits, and the double of some bits (files keep doubles as their bits).
uint64_t BitsOf(double x);
double FromBits(uint64_t bits);

double Sin(double x);
double Cos(double x);
double Tan(double x);
double Asin(double x);  ///< NaN outside [-1, 1]
double Acos(double x);  ///< NaN outside [-1, 1]
double Atan(double x);
double Atan2(double y, double x);
double Exp(double x);
double Log(double x);
double Log10(double x);
double Pow(double x, double y);
double Cbrt(double x);

inline float Sin(float x) {
    return static_cast<float>(Sin(static_cast<double>(x)));
}
inline float Cos(float x) {
    return static_cast<float>(Cos(static_cast<double>(x)));
}
inline float Tan(float x) {
    return static_cast<float>(Tan(static_cast<double>(x)));
}
inline float Asin(float x) {
    return static_cast<float>(Asin(static_cast<double>(x)));
}
inline float Acos(float x) {
    return static_cast<float>(Acos(static_cast<double>(x)));
}
inline float Atan(float x) {
    return static_cast<float>(Atan(static_cast<double>(x)));
}
inline float Atan2(float y, float x) {
    return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float Exp(float x) {
    return static_cast<float>(Exp(static_cast<double>(x)));
}
inline float Log(float x) {
    return static_cast<float>(Log(static_cast<double>(x)));
}
inline float Log10(float x) {
    return static_cast<float>(Log10(static_cast<double>(x)));
}
inline float Pow(float x, float y) {
    return static_cast<float>(Pow(static_cast<double>(x), static_cast<double>(y)));
}
inline float Cbrt(float x) {
    return static_cast<float>(Cbrt(static_cast<double>(x)));
}

// --- the rotations glm would build with the platform's sin and cos ------------

/// Ry(yaw) * Rx(pitch) * Rz(roll), angles in radians (glm::eulerAngleYXZ).
glm::mat4 EulerAngleYXZ(float yaw, float pitch, float roll);
/// The angles of a rotation matrix built as above (glm::extractEulerAngleYXZ).
void ExtractEulerAngleYXZ(const glm::mat4& m, float& yaw, float& pitch, float& roll);
/// Spherical interpolation along the shorter arc (glm::slerp of two quaternions).
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
/// A right-handed perspective projection to OpenGL's clip space (glm::perspective).
glm::mat4 Perspective(float fovyRadians, float aspect, float zNear, float zFar);

}  // namespace zx::Math
