#pragma once
// Component-wise closeness of vectors, each component reported on its own when it fails.
#include <gtest/gtest.h>

#include "engine/core/Vec.h"

namespace qh::testing {

inline void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace qh::testing
