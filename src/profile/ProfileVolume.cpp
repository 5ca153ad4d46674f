#include "profile/ProfileVolume.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "profile/WoodProfile.h"

namespace qh {

double ProfileVolume(const std::vector<Vec2>& points) {
  double sum = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    // The sign follows the direction along the axis, so end faces and undercuts net out.
    const double ra = points[i].y < 0 ? -points[i].y : 0.0, rb = points[i + 1].y < 0 ? -points[i + 1].y : 0.0;
    sum += (double(points[i + 1].x) - points[i].x) * (ra * ra + ra * rb + rb * rb);
  }
  return std::fabs(sum) * Mathf::PIDouble / 3.0;
}

double ProfileVolume(const WoodProfile& profile) {
  std::vector<Vec2> points;
  points.reserve(profile.Points->size());
  for (const auto& p : *profile.Points) points.push_back(p->position);
  return ProfileVolume(points);
}

}  // namespace qh
