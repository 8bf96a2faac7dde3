/*
 * Evaluates elementary functions by shrinking the argument to a short range, summing a fixed
 * polynomial there and undoing the shrinking. Sine, cosine and tangent share one quarter-turn
 * reduction and two kernels, while the inverse functions funnel through Atan2 into Atan. Exp and
 * Log split off a power of two by way of the double's exponent bits, and Pow and Cbrt build on
 * that pair. The matrix and quaternion helpers at the end call the float overloads. Nothing here
 * keeps state, so results depend on the arguments alone.
 */
#include "platform/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace zx::Math {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kSixthPi = 5.23598775598298815659e-01;
constexpr double kSqrt3 = 1.73205080756887719318e+00;
constexpr double kTanTwelfthPi = 2.67949192431122695684e-01;  // tan(pi / 12)
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// pi / 2 in three parts whose leading 33 bits stand alone, so k times a part is
// exact for |k| < 2^20 and the reduction keeps the bits a single constant loses.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624871116645580e-21;
constexpr double kHalfPi3Tail = 8.47842766036889956997e-32;
// ln 2 split the same way.
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kLn2 = 6.93147180559945286227e-01;
constexpr double kLn10 = 2.30258509299404590109e+00;
constexpr double kSqrt2 = 1.41421356237309514547e+00;

/// 2^k for -1022 <= k <= 1023.
double TwoTo(int k) {
    // Writes the biased exponent straight into its field with a zero mantissa: k = 0 gives 1023 <<
    // 52, which is 1.0. Outside the stated range the field would no longer describe a normal
    // number; k = 1024 already reads as infinity.
    return FromBits(static_cast<uint64_t>(k + 1023) << 52);
}

/// Reduces x to r in [-pi/4, pi/4] with x = r + q pi/2; returns q mod 4.
int ReduceQuarterTurns(double x, double& r) {
    // Nearest whole number of quarter turns. For x = 2, 2 * 0.6366 + 0.5 = 1.77, so k = 1 and r =
    // 2 - 1.5708 = 0.4292.
    const double k = std::floor(x * kTwoOverPi + 0.5);
    if (std::fabs(k) < 1048576.0) {
        // The largest part goes first, so the leading digits cancel against an exact product; the
        // smaller parts then restore the low bits.
        r = x - k * kHalfPi1;
        r -= k * kHalfPi2;
        r -= k * kHalfPi3;
        r -= k * kHalfPi3Tail;
    } else {
        // Angles this far out lose their last digits in any float the game holds;
        // the reduction only has to be the same everywhere.
        const double turns = std::floor(x / (4.0 * kHalfPi));
        const double rest = x - turns * (4.0 * kHalfPi);
        const double q = std::floor(rest * kTwoOverPi + 0.5);
        r = rest - q * kHalfPi;
        // A rest just short of a full turn rounds up to q = 4, which the mask turns into 0. With
        // rest = 6.2, r is about -0.083.
        return static_cast<int>(q) & 3;
    }
    // Taking the floor keeps the remainder non-negative for negative angles: k = -1 gives -1 + 4 =
    // 3.
    const double quarter = k - 4.0 * std::floor(k * 0.25);
    return static_cast<int>(quarter) & 3;
}

/// sin r for |r| <= pi/4: the Taylor series to r^21.
double SinKernel(double r) {
    const double z = r * r;
    // Horner's scheme in z = r^2, highest term first. The leading r stays out of the polynomial
    // and is added last, so the rounding errors of the sum only touch a small correction.
    double p = -1.0 / 51090942171709440000.0;  // -1/21!
    p = p * z + 1.0 / 121645100408832000.0;    // 1/19!
    p = p * z - 1.0 / 355687428096000.0;       // -1/17!
    p = p * z + 1.0 / 1307674368000.0;         // 1/15!
    p = p * z - 1.0 / 6227020800.0;            // -1/13!
    p = p * z + 1.0 / 39916800.0;              // 1/11!
    p = p * z - 1.0 / 362880.0;                // -1/9!
    p = p * z + 1.0 / 5040.0;                  // 1/7!
    p = p * z - 1.0 / 120.0;                   // -1/5!
    p = p * z + 1.0 / 6.0;                     // 1/3!
    return r - r * z * p;
}

/// cos r for |r| <= pi/4: the Taylor series to r^22.
double CosKernel(double r) {
    const double z = r * r;
    double p = -1.0 / 1124000727777607680000.0;  // -1/22!
    p = p * z + 1.0 / 2432902008176640000.0;     // 1/20!
    p = p * z - 1.0 / 6402373705728000.0;        // -1/18!
    p = p * z + 1.0 / 20922789888000.0;          // 1/16!
    p = p * z - 1.0 / 87178291200.0;             // -1/14!
    p = p * z + 1.0 / 479001600.0;               // 1/12!
    p = p * z - 1.0 / 3628800.0;                 // -1/10!
    p = p * z + 1.0 / 40320.0;                   // 1/8!
    p = p * z - 1.0 / 720.0;                     // -1/6!
    p = p * z + 1.0 / 24.0;                      // 1/4!
    // 1 - z/2 is formed apart from the higher terms. z is at most about 0.617, so this part stays
    // near 0.69 or above and the rest is a small addition.
    const double half = 0.5 * z;
    return (1.0 - half) + z * z * p;
}

/// atan u for |u| <= tan(pi/12): the series to u^31.
double AtanKernel(double u) {
    const double z = u * u;
    double p = -1.0 / 31.0;
    for (int n = 29; n >= 3; n -= 2) {
        // The parity of n / 2 gives the alternating sign: n = 29 has 14 and adds 1/29, n = 3 has 1
        // and subtracts 1/3.
        p = p * z + ((n / 2) % 2 == 0 ? 1.0 : -1.0) / static_cast<double>(n);
    }
    return u + u * z * p;
}

}  // namespace

uint64_t BitsOf(double x) {
    uint64_t b = 0;
    // Copying the bytes avoids the undefined behaviour of reading a double through an integer
    // pointer. 1.0 becomes 0x3FF0000000000000.
    std::memcpy(&b, &x, sizeof b);
    return b;
}

double FromBits(uint64_t bits) {
    double x = 0.0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

double Sin(double x) {
    if (!std::isfinite(x)) {
        return kNaN;
    }
    // Without this exit -0.0 would come back as +0.0, because SinKernel ends in -0.0 - (-0.0).
    if (std::fabs(x) < 1e-9) {
        return x;  // keeps the sign of zero; the series adds nothing a double holds
    }
    double r = 0.0;
    // Each quarter turn swaps sine and cosine, and every second one flips the sign. Sin(2) has q =
    // 1 and r = 0.4292, so it is cos(0.4292) = 0.909.
    switch (ReduceQuarterTurns(x, r)) {
        case 0:
            return SinKernel(r);
        case 1:
            return CosKernel(r);
        case 2:
            return -SinKernel(r);
        default:
            return -CosKernel(r);
    }
}

double Cos(double x) {
    if (!std::isfinite(x)) {
        return kNaN;
    }
    double r = 0.0;
    // The same table one quarter turn ahead of Sin: Cos(3) has q = 2 and r = -0.1416, giving
    // -cos(r) = -0.990.
    switch (ReduceQuarterTurns(x, r)) {
        case 0:
            return CosKernel(r);
        case 1:
            return -SinKernel(r);
        case 2:
            return -CosKernel(r);
        default:
            return SinKernel(r);
    }
}

double Tan(double x) {
    if (!std::isfinite(x)) {
        return kNaN;
    }
    if (std::fabs(x) < 1e-9) {
        return x;
    }
    double r = 0.0;
    const int q = ReduceQuarterTurns(x, r);
    const double s = SinKernel(r);
    const double c = CosKernel(r);
    // Tangent repeats every half turn, so only the parity of q matters. Tan(2) has q = 1 and
    // returns -0.909 / 0.416 = -2.185.
    return (q & 1) == 0 ? s / c : -c / s;
}

double Atan(double x) {
    if (std::isnan(x)) {
        return x;
    }
    const bool negative = x < 0.0;
    double t = std::fabs(x);
    bool inverted = false;
    // Uses atan t = pi/2 - atan(1/t), so the steps below only see t in [0, 1].
    if (t > 1.0) {
        t = 1.0 / t;  // 0 for an infinite x
        inverted = true;
    }
    double a = 0.0;
    if (t > kTanTwelfthPi) {
        // Subtracts pi/6 from the angle by the tangent difference formula, which maps (tan(pi/12),
        // 1] into the kernel's range. For x = 2, t = 0.5 becomes -0.060 and a = 0.4636; the
        // inversion then gives 1.1071.
        a = kSixthPi + AtanKernel((t * kSqrt3 - 1.0) / (t + kSqrt3));
    } else {
        a = AtanKernel(t);
    }
    if (inverted) {
        a = kHalfPi - a;
    }
    return negative ? -a : a;
}

double Atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) {
        return kNaN;
    }
    if (x == 0.0) {
        if (y == 0.0) {
            // With both zero, the signs decide: a positive zero x hands back y with its sign, a
            // negative one gives pi with the sign of y.
            return std::signbit(x) ? (std::signbit(y) ? -kPi : kPi) : y;
        }
        return y > 0.0 ? kHalfPi : -kHalfPi;
    }
    // Infinity over infinity would be NaN, so the four diagonals are answered directly.
    if (std::isinf(x) && std::isinf(y)) {
        const double a = x > 0.0 ? kPi / 4.0 : 3.0 * kPi / 4.0;
        return y > 0.0 ? a : -a;
    }
    const double a = Atan(y / x);
    if (x > 0.0) {
        return a;
    }
    // Atan only covers the right half plane, so a negative x shifts by half a turn towards y's
    // side: (1, -1) gives -pi/4 + pi = 3pi/4. The sign bit, not y < 0, sends y = -0.0 to -pi.
    return std::signbit(y) ? a - kPi : a + kPi;
}

double Asin(double x) {
    // Written as a negated range test so that NaN, which fails every comparison, is caught too.
    if (!(x >= -1.0 && x <= 1.0)) {
        return kNaN;
    }
    // The factored (1 - x)(1 + x) keeps digits near |x| = 1 that 1 - x * x would round away.
    return Atan2(x, std::sqrt((1.0 - x) * (1.0 + x)));
}

double Acos(double x) {
    if (!(x >= -1.0 && x <= 1.0)) {
        return kNaN;
    }
    // The first argument is never negative, so the angle falls in [0, pi].
    return Atan2(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

double Exp(double x) {
    if (std::isnan(x)) {
        return x;
    }
    // These two bounds also keep k between -1075 and 1024, so the cast to int and the split
    // scaling at the end stay in range.
    if (x > 709.782712893384) {
        return kInfinity;
    }
    if (x < -745.1332191019412) {
        return 0.0;
    }
    // Picks k so that e^x = 2^k e^r. For x = 1, k = 1 and r = 0.3069, and 2 * 1.3591 = 2.7183.
    const double k = std::floor(x / kLn2 + 0.5);
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;  // |r| <= 0.35
    // e^r by its Taylor series to r^15.
    double p = 1.0 / 1307674368000.0;  // 1/15!
    // 14! down to 0!, in the order Horner's scheme needs; the two closing ones are 1! and 0!, so
    // reordering the table breaks the series.
    const double factorials[] = {87178291200.0, 6227020800.0, 479001600.0, 39916800.0, 3628800.0,
                                 362880.0,      40320.0,      5040.0,      720.0,      120.0,
                                 24.0,          6.0,          2.0,         1.0,        1.0};
    for (double f : factorials) {
        p = p * r + 1.0 / f;
    }
    const int n = static_cast<int>(k);
    // Two steps, so that results below the smallest normal double come out right too.
    const int half = n / 2;
    // n = 1024 is beyond TwoTo, but 2^512 twice is not; n = -1075 splits into -537 and -538, and
    // only the last product can go subnormal.
    return p * TwoTo(half) * TwoTo(n - half);
}

double Log(double x) {
    if (std::isnan(x) || x < 0.0) {
        return kNaN;
    }
    if (x == 0.0) {
        return -kInfinity;
    }
    if (std::isinf(x)) {
        return x;
    }
    int exponent = 0;
    // A subnormal has a zero exponent field and no implicit leading one, so the bit split below
    // would misread it.
    if (x < 2.2250738585072014e-308) {
        x *= 18014398509481984.0;  // 2^54: a subnormal made normal
        exponent = -54;
    }
    const uint64_t bits = BitsOf(x);
    exponent += static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    double m = FromBits((bits & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull);  // [1, 2)
    // Centres m around 1, which keeps s small and spares values just under 1 from cancelling
    // against -ln 2. For x = 6, m = 1.5 becomes 0.75 and the exponent 3: 2.0794 - 0.2877 = 1.7918.
    if (m > kSqrt2) {
        m *= 0.5;
        ++exponent;
    }
    // log m = 2 atanh s with s = (m - 1) / (m + 1), |s| <= 0.172: the series to s^23.
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    double p = 1.0 / 23.0;
    for (int n = 21; n >= 3; n -= 2) {
        p = p * z + 1.0 / static_cast<double>(n);
    }
    const double logM = 2.0 * (s + s * z * p);
    const double e = static_cast<double>(exponent);
    // The small parts are summed first and the exact product e * kLn2Hi is added last.
    return e * kLn2Hi + (logM + e * kLn2Lo);
}

double Log10(double x) {
    return Log(x) / kLn10;
}

double Pow(double x, double y) {
    // Must precede the NaN test: a zero power or a base of 1 gives 1 even when the other argument
    // is NaN.
    if (y == 0.0 || x == 1.0) {
        return 1.0;
    }
    if (std::isnan(x) || std::isnan(y)) {
        return kNaN;
    }
    const bool whole = std::floor(y) == y && std::fabs(y) < 9007199254740992.0;
    // fmod keeps the sign of its first operand, so without fabs y = -3 would give -1 and not count
    // as odd.
    const bool odd = whole && std::fmod(std::fabs(y), 2.0) == 1.0;
    if (x == 0.0) {
        if (y > 0.0) {
            // An odd power keeps the sign of a zero base: Pow(-0.0, 3) is -0.0, Pow(-0.0, 2) is
            // 0.0.
            return odd ? x : 0.0;
        }
        return odd && std::signbit(x) ? -kInfinity : kInfinity;
    }
    if (x < 0.0) {
        if (!whole) {
            return kNaN;
        }
        // Recurses once at most, since the base is now positive; the sign goes back on for odd
        // powers.
        const double magnitude = Pow(-x, y);
        return odd ? -magnitude : magnitude;
    }
    if (whole && std::fabs(y) <= 64.0) {
        // Small whole powers by squaring: a few roundings, where exp(y log x) would
        // carry log's error times y.
        auto n = static_cast<unsigned>(std::fabs(y));
        double result = 1.0;
        double base = x;
        while (n != 0) {
            // Each set bit of n multiplies in the matching square: for n = 5 the result takes x,
            // skips x^2 and takes x^4.
            if ((n & 1u) != 0) {
                result *= base;
            }
            base *= base;
            n >>= 1;
        }
        return y < 0.0 ? 1.0 / result : result;
    }
    // x is positive and not 1 here, so the logarithm is never zero and an infinite y cannot
    // produce 0 * infinity.
    return Exp(y * Log(x));
}

double Cbrt(double x) {
    // Zero must leave early: Log would give -infinity, c would be 0 and the Newton step would
    // divide 0 by 0.
    if (x == 0.0 || !std::isfinite(x)) {
        return x;
    }
    const double a = std::fabs(x);
    double c = Exp(Log(a) / 3.0);
    // Corrects the error left by Log and Exp, solving c^3 = a from an estimate that is already
    // close.
    c -= (c * c * c - a) / (3.0 * c * c);  // one Newton step
    return x < 0.0 ? -c : c;
}

// --- rotations ---------------------------------------------------------------------

glm::mat4 EulerAngleYXZ(float yaw, float pitch, float roll) {
    const float ch = Cos(yaw);
    const float sh = Sin(yaw);
    const float cp = Cos(pitch);
    const float sp = Sin(pitch);
    const float cb = Cos(roll);
    const float sb = Sin(roll);
    glm::mat4 m(1.0f);
    // glm indexes by column, then row. Column 2 is the rotated z axis, from which
    // ExtractEulerAngleYXZ reads yaw and pitch.
    m[0][0] = ch * cb + sh * sp * sb;
    m[0][1] = sb * cp;
    m[0][2] = -sh * cb + ch * sp * sb;
    m[1][0] = -ch * sb + sh * sp * cb;
    m[1][1] = cb * cp;
    m[1][2] = sb * sh + ch * sp * cb;
    m[2][0] = sh * cp;
    m[2][1] = -sp;
    m[2][2] = ch * cp;
    return m;
}

void ExtractEulerAngleYXZ(const glm::mat4& m, float& yaw, float& pitch, float& roll) {
    yaw = Atan2(m[2][0], m[2][2]);
    // This is |cos(pitch)|, so pitch comes back within a quarter turn either way; a steeper one
    // returns as an equivalent set of angles.
    const float c2 = std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]);
    pitch = Atan2(-m[2][1], c2);
    const float s1 = Sin(yaw);
    const float c1 = Cos(yaw);
    // Undoes the yaw just found, which leaves sin(roll) and cos(roll). Near a vertical pitch,
    // where yaw is poorly determined, roll is thus still measured against the yaw returned.
    roll = Atan2(s1 * m[1][2] - c1 * m[1][0], c1 * m[0][0] - s1 * m[0][2]);
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    glm::quat z = b;
    float cosTheta = glm::dot(a, b);
    // q and -q are the same rotation; negating one end when the dot product is negative picks the
    // shorter arc.
    if (cosTheta < 0.0f) {
        z = -b;
        cosTheta = -cosTheta;
    }
    // Nearly equal ends would divide by a sine of about zero, so they are blended linearly. A dot
    // product rounded above 1 also lands here, before Acos could return NaN.
    if (cosTheta > 1.0f - std::numeric_limits<float>::epsilon()) {
        return glm::quat(glm::mix(a.w, z.w, t), glm::mix(a.x, z.x, t), glm::mix(a.y, z.y, t),
                         glm::mix(a.z, z.z, t));
    }
    // glm's (sin((1 - t) angle) a + sin(t angle) z) / sin(angle), a component at a time.
    const float angle = Acos(cosTheta);
    const float sa = Sin((1.0f - t) * angle);
    const float sz = Sin(t * angle);
    const float s = Sin(angle);
    return glm::quat((sa * a.w + sz * z.w) / s, (sa * a.x + sz * z.x) / s,
                     (sa * a.y + sz * z.y) / s, (sa * a.z + sz * z.z) / s);
}

glm::mat4 Perspective(float fovyRadians, float aspect, float zNear, float zFar) {
    const float tanHalfFovy = Tan(fovyRadians / 2.0f);
    glm::mat4 m(0.0f);
    m[0][0] = 1.0f / (aspect * tanHalfFovy);
    m[1][1] = 1.0f / tanHalfFovy;
    m[2][2] = -(zFar + zNear) / (zFar - zNear);
    // Makes clip w equal to -z, the distance ahead of the eye. With zNear = 1 and zFar = 3 the
    // depth terms are -2 and -3, so z = -1 maps to -1 and z = -3 to 3 / 3 = 1.
    m[2][3] = -1.0f;
    m[3][2] = -(2.0f * zFar * zNear) / (zFar - zNear);
    return m;
}

}  // namespace zx::Math
