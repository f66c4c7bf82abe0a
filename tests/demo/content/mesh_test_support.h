// Comparison of generated positions with a tolerance.
#pragma once

#include "demo/content/vector_math.h"

#include <gtest/gtest.h>

namespace lantern::test {

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace lantern::test
