// Small vector and matrix helpers for the generated geometry: three-float vectors and
// row-major 4 x 4 matrices applied to column vectors.
#pragma once

#include <array>
#include <cmath>

namespace lantern {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(Vec3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vec3 a) {
    return std::sqrt(Dot(a, a));
}

// A zero vector stays zero instead of turning into NaNs.
inline Vec3 Normalize(Vec3 a) {
    const float length = Length(a);
    return length > 0 ? a * (1.0f / length) : a;
}

// Row-major; element (row, column) is m[row * 4 + column]; translation in the fourth column.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int column) { return m[row * 4 + column]; }
    float At(int row, int column) const { return m[row * 4 + column]; }
};

inline Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += a.At(row, k) * b.At(k, column);
            }
            result.At(row, column) = sum;
        }
    }
    return result;
}

inline Vec3 TransformPoint(const Mat4& a, Vec3 p) {
    return {a.At(0, 0) * p.x + a.At(0, 1) * p.y + a.At(0, 2) * p.z + a.At(0, 3),
            a.At(1, 0) * p.x + a.At(1, 1) * p.y + a.At(1, 2) * p.z + a.At(1, 3),
            a.At(2, 0) * p.x + a.At(2, 1) * p.y + a.At(2, 2) * p.z + a.At(2, 3)};
}

// Right-handed rotation cos(t) I + (1 - cos(t)) a a^T + sin(t) [a]x about the normalised axis;
// a zero axis gives the identity.
inline Vec3 RotateAboutAxis(Vec3 axis, float angle, Vec3 p) {
    if (axis.x == 0 && axis.y == 0 && axis.z == 0) {
        return p;
    }
    const Vec3 a = Normalize(axis);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return p * c + a * ((1 - c) * Dot(a, p)) + Cross(a, p) * s;
}

} // namespace lantern
