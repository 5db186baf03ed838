// The game's vector and rotation math. Left-handed, y up, z forward, x right.
// Euler angles are degrees, applied z, then x, then y.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace hx {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // A vector of length 1e-5 or less gives zero instead of being divided by a tiny number, so
  // callers cannot count on a unit result.
  Vec3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : Vec3{};
  }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
};
inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
inline constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order of arguments sets the sign: Cross(up, forward) is (0,1,0) x (0,0,1) = (1,0,0), which
// is right, and swapping them gives left.
inline constexpr Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
inline constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
// Needs lo <= hi; std::clamp is undefined otherwise.
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
// a + (b - a) * clamp(t, 0, 1)
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
// Signed shortest difference from a to b in degrees, in [-180, 180].
inline float DeltaAngle(float a, float b) {
  // fmod keeps the sign of b - a and leaves less than a full turn, so one correction is enough.
  // From 350 to 10: -340, then +360 gives 20.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}
// The result is not wrapped: halfway from 350 to 10 is 350 + 20 * 0.5 = 360, not 0.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
// Angle in degrees between two directions, 0..180.
inline float Angle(Vec3 a, Vec3 b) {
  float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
  // A direction of practically no length has no angle; returning 0 also avoids dividing by zero.
  if (d < 1e-12f) return 0.0f;
  // Rounding can carry the cosine of parallel vectors just past 1, where acos would give NaN.
  return std::acos(std::clamp(Dot(a, b) / d, -1.0f, 1.0f)) * kRad2Deg;
}
inline Vec3 MoveTowards(Vec3 cur, Vec3 target, float maxDelta) {
  Vec3 d = target - cur;
  float m = d.magnitude();
  // Returning target itself lands on it exactly, without overshoot or rounding residue. A negative
  // maxDelta moves away from the target, and the second test then keeps d / m from dividing by
  // zero.
  if (m <= maxDelta || m < 1e-9f) return target;
  return cur + d / m * maxDelta;
}
// Normalises an angle in degrees into [0, 360).
inline float Repeat360(float a) {
  float r = std::fmod(a, 360.0f);
  return r < 0 ? r + 360.0f : r;
}

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  // The right operand acts first: (a * b) * v equals a * (b * v). Order matters, as rotations do
  // not commute in general.
  constexpr Quat operator*(Quat q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Rotates v with two cross products instead of building a matrix. The shortcut holds only for a
  // quaternion of unit length.
  Vec3 operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
  }
  constexpr bool operator==(const Quat&) const = default;
  // Flipping the vector part inverts the rotation only at unit length; normalise first if that is
  // in doubt.
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    return m > 1e-9f ? Quat{x / m, y / m, z / m, w / m} : identity();
  }
  // The axis may have any usable length, as it is normalised here. A quaternion stores half the
  // angle: 90 degrees about y gives h = 45 degrees and about (0, 0.707, 0, 0.707).
  static Quat AngleAxis(float degrees, Vec3 axis) {
    Vec3 a = axis.normalized();
    float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  // z first, then x, then y (rotations about world-fixed axes in that order).
  static Quat Euler(float ex, float ey, float ez) {
    // Read from right to left: the z rotation is the rightmost factor, so it reaches a vector
    // first.
    return AngleAxis(ey, Vec3::up()) * AngleAxis(ex, Vec3::right()) * AngleAxis(ez, Vec3::forward());
  }
  static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
  // Degrees, each in [0, 360), the inverse of Euler().
  Vec3 eulerAngles() const;
  Vec3 forward() const { return *this * Vec3::forward(); }
  Vec3 up() const { return *this * Vec3::up(); }
  Vec3 right() const { return *this * Vec3::right(); }
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::up());
  static Quat Slerp(Quat a, Quat b, float t);
  static Quat Lerp(Quat a, Quat b, float t);  // normalised lerp
  static float Angle(Quat a, Quat b);
  static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
};
inline float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

inline Vec3 Quat::eulerAngles() const {
  // R = Ry * Rx * Rz. Row/column terms of the rotation matrix.
  Quat q = normalized();
  float m12 = 2 * (q.y * q.z - q.w * q.x);  // -sin(x)
  // Rounding may push the sine slightly beyond 1, and asin would then return NaN.
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::fabs(sx) < 0.9999f) {
    // asin yields x within -90..90, where cos(x) is positive. m02 and m22 are sin(y) and cos(y)
    // times cos(x), so atan2 cancels that factor and still finds the right quadrant; m10 and m11
    // do the same for z.
    ex = std::asin(sx);
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    ex = sx > 0 ? kPi / 2 : -kPi / 2;
    float m01 = 2 * (q.x * q.y - q.w * q.z);
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    ey = std::atan2(-m01 * (sx > 0 ? 1.0f : -1.0f), m00);
    ez = 0;
  }
  return {Repeat360(ex * kRad2Deg), Repeat360(ey * kRad2Deg), Repeat360(ez * kRad2Deg)};
}

inline Quat Quat::LookRotation(Vec3 f, Vec3 up) {
  f = f.normalized();
  // After normalized() the length is either about 1 or exactly 0, so this catches a forward vector
  // too short to give a direction.
  if (f.sqrMagnitude() < 1e-12f) return identity();
  Vec3 r = Cross(up, f);
  // With up parallel to f the cross product vanishes and leaves no right axis. Crossing with -z
  // supplies one: for f = (0,1,0) it gives r = (1,0,0).
  if (r.sqrMagnitude() < 1e-12f) r = Cross(Vec3{0, 0, -1}, f);  // looking straight up or down
  r = r.normalized();
  Vec3 u = Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
  // The trace is 4w² - 1, so a positive one means w is large enough to divide by. Otherwise the
  // largest diagonal term picks x, y or z, which keeps s well away from zero. Identity: tr = 3, s
  // = 4, w = 1. Half a turn about y: tr = -1, m11 = 1, s = 4, y = 1.
  float tr = m00 + m11 + m22;
  Quat q;
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

inline Quat Quat::Lerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation; negating b when the dot product is negative makes the blend
  // take the shorter way round.
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.normalized();
}

inline Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  float d = Dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly equal rotations make sin(th) approach zero, so the weights below would lose precision
  // or divide by zero. The plain blend is practically the same there, and past this point d is
  // below 1, so acos is defined.
  if (d > 0.9995f) return Lerp(a, b, t);
  float th = std::acos(d), s = std::sin(th);
  // The weights keep the turning speed even: with th = 90 degrees and t = 0.5, both are sin(45) /
  // sin(90) = 0.707.
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

inline float Quat::Angle(Quat a, Quat b) {
  // The dot product is the cosine of half the angle between the rotations. Its absolute value
  // treats q and -q as equal, so the result lies in 0..180.
  float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  // The cutoff makes rotations less than about 0.16 degrees apart count as equal.
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

inline Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
  float a = Angle(from, to);
  // Angle() reports 0 for nearly equal rotations, so the last small remainder is closed in one
  // step, and the division below never sees zero.
  if (a < 1e-4f) return to;
  // Turns the step into a fraction of the way: 30 degrees of a 90 degree gap gives t = 1/3. Slerp
  // clamps a negative step to 0, so it does not turn back.
  return Slerp(from, to, std::min(1.0f, maxDegrees / a));
}

// A 4 x 4 matrix, column-major (OpenGL's order): m[12..14] is the translation.
struct Matrix4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Applies o first, then this matrix. Element (row, c) lives at m[c * 4 + row], so k runs along a
  // row of this matrix and down a column of o.
  Matrix4 operator*(const Matrix4& o) const {
    Matrix4 r;
    for (std::size_t c = 0; c < 4; ++c)
      for (std::size_t row = 0; row < 4; ++row) {
        float s = 0;
        for (std::size_t k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
        r.m[c * 4 + row] = s;
      }
    return r;
  }
  // Ignores the bottom row, so it suits matrices made by TRS and its kin; a projection needs
  // Apply.
  Vec3 Point(Vec3 p) const {  // w = 1, no divide
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  // The caller must divide by the fourth value to reach normalised device coordinates.
  std::array<float, 4> Apply(Vec3 p) const {  // clip coordinates
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14], m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15]};
  }
  static Matrix4 Translate(Vec3 t) {
    Matrix4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
  }
  static Matrix4 Scale(Vec3 s) {
    Matrix4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
  }
  static Matrix4 Rotate(Quat q) { return TRS({}, q, {1, 1, 1}); }
  // Scale, then rotate, then translate.
  static Matrix4 TRS(Vec3 t, Quat q, Vec3 s) {
    Matrix4 r;
    // Each column is where a scaled unit axis ends up, so scale acts along the object's own axes
    // before the rotation.
    const Vec3 ax[3] = {q * Vec3{s.x, 0, 0}, q * Vec3{0, s.y, 0}, q * Vec3{0, 0, s.z}};
    for (std::size_t c = 0; c < 3; ++c) {
      r.m[c * 4 + 0] = ax[c].x;
      r.m[c * 4 + 1] = ax[c].y;
      r.m[c * 4 + 2] = ax[c].z;
    }
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
  }
  // Left-handed view space (z forward) to OpenGL clip space.
  static Matrix4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    Matrix4 r;
    // The default is the identity, and its ones must go: a leftover 1 in m[15] would add to w = z.
    r.m = {};
    // The clamp keeps tan away from 0 and from its pole at 90 degrees. A larger field of view
    // gives a smaller factor.
    const float t = 1.0f / std::tan(std::clamp(fovYDegrees, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
    r.m[0] = t / aspect;
    r.m[5] = t;
    // Together with m[14] this maps nearZ to -1 and farZ to 1 after the divide. With near 1 and
    // far 3, m[10] = 2 and m[14] = -3: z = 1 gives -1 / 1, z = 3 gives 3 / 3. The two distances
    // must differ.
    r.m[10] = (farZ + nearZ) / (farZ - nearZ);
    r.m[11] = 1;  // w = z: view space looks down +z
    r.m[14] = -2 * farZ * nearZ / (farZ - nearZ);
    return r;
  }
};

}  // namespace hx
