#include "progress/FormCompare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/gfx/SpriteRenderer.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "geometry/MathPoints.h"
#include "profile/WoodProfile.h"
#include "progress/GlobalSceneController.h"
#include "progress/LevelSprites.h"

namespace qh {

std::vector<Vec2> FormCompare::ConvertSpriteToProfilePoints(const Sprite& sprite, float scale) {
  const std::vector<Vec2>& v = sprite.vertices;
  std::vector<Vec2> out;
  if (v.size() < 2) return out;
  out.reserve(v.size() - 1);
  const float half = scale * 0.5f;
  for (size_t i = 0; i + 1 < v.size(); ++i) out.push_back((v[i] + v[i + 1]) * half);
  return out;
}

namespace {

// The distance from p to the nearest point of the polyline B that has one: its vertices and
// every segment with a direction. NaN when no part of B has a position.
float DistanceToPolyline(const std::vector<Vec2>& B, Vec2 p, Vec2* at) {
  float best = std::numeric_limits<float>::quiet_NaN();
  auto consider = [&](Vec2 q) {
    float d = Vec2::Distance(q, p);
    if (!std::isnan(d) && !(d >= best)) {
      best = d;
      *at = q;
    }
  };
  for (size_t i = 0; i < B.size(); ++i) {
    consider(B[i]);
    if (i + 1 < B.size()) consider(MathPoints::GetClosestPointOnLineSegment(B[i], B[i + 1], p));
  }
  return best;
}

}  // namespace

std::vector<float> FormCompare::PointDistances(const std::vector<Vec2>& pointsA, const std::vector<Vec2>& pointsB,
                                              std::vector<Vec2>* nearest) {
  std::vector<float> out;
  out.reserve(pointsA.size());
  if (nearest) nearest->assign(pointsA.size(), Vec2{NAN, NAN});
  if (pointsB.empty()) {
    out.assign(pointsA.size(), NAN);
    return out;
  }
  const int32_t lastSegment = static_cast<int32_t>(pointsB.size()) - 2;
  for (size_t i = 0; i < pointsA.size(); ++i) {
    const Vec2 p = pointsA[i];
    int32_t k = MathPoints::GetNearestPointOfLinePoints(pointsB, p, false);
    k = std::clamp(k, 0, std::max(lastSegment, 0));
    const size_t next = std::min(static_cast<size_t>(k) + 1, pointsB.size() - 1);
    Vec2 q = MathPoints::GetClosestPointOnLineSegment(pointsB[static_cast<size_t>(k)], pointsB[next], p);
    float d;
    if (!std::isnan(q.x) && !std::isnan(q.y)) {
      d = Vec2::Distance(q, p);
    } else {
      // The chosen segment has no length (a profile collapsed to a point has only such
      // segments): measure to the polyline itself instead of counting the point as a hit.
      d = DistanceToPolyline(pointsB, p, &q);
    }
    out.push_back(d);
    if (nearest) (*nearest)[i] = q;
  }
  return out;
}

float FormCompare::CompareTwoWoodProfilesPoints(const std::vector<Vec2>& pointsA, const std::vector<Vec2>& pointsB) {
  if (pointsA.empty()) return 0;
  float sum = 0;
  for (float d : PointDistances(pointsA, pointsB))
    if (!std::isnan(d)) sum += d;
  return sum / static_cast<float>(pointsA.size());
}

SpritePtr FormCompare::sprite() const {
  if (spriteDisplay) return spriteDisplay->sprite;
  auto& global = GlobalSceneController::Get();
  EnsureLevelSprites(global.LevelCollection);
  const auto& sprites = global.LevelCollection.LevelSprites;
  int32_t nr = global.GetCurrentLevel()->SpriteNr;
  if (nr < 0 || nr >= static_cast<int32_t>(sprites.size())) return nullptr;
  return sprites[static_cast<size_t>(nr)];
}

void FormCompare::UpdatedSprite() {
  SpritePtr s = sprite();
  if (!s) return;
  spriteName = s->name;
  spritePoints = ConvertSpriteToProfilePoints(*s, scale);
}

void FormCompare::SetComparePercent() {
  SpritePtr s = sprite();
  if (!s) return;
  if (!spritePoints || spriteName != s->name) UpdatedSprite();
  if (!profileToCompare) {
    comparePercent = 0;
    return;
  }
  std::vector<Vec2> profile = profileToCompare->GetProfilePoints(false);
  // Each side is measured against the other as a polyline; with fewer than two points there
  // is no line (and an empty profile would otherwise score full marks).
  if (spritePoints->size() < 2 || profile.size() < 2) {
    comparePercent = 0;
    return;
  }
  // A point without a position is no piece; the distance rule would skip it as a hit.
  for (const Vec2& p : profile) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      comparePercent = 0;
      return;
    }
  }
  float a = CompareTwoWoodProfilesPoints(profile, *spritePoints);
  float b = CompareTwoWoodProfilesPoints(*spritePoints, profile);
  if (std::isnan(b)) b = a;
  if (std::isnan(a)) a = b;
  float base = GlobalSceneController::Get().GameState.LevelNr <= 4 ? 110.0f : 100.0f;
  comparePercent = std::clamp(base - 50 * (a + b), 0.0f, 100.0f);
}

FormCompare::Deviation FormCompare::GetDeviation() {
  Deviation d;
  SpritePtr s = sprite();
  if (!s || !profileToCompare) return d;
  if (!spritePoints || spriteName != s->name) UpdatedSprite();
  const std::vector<Vec2> profile = profileToCompare->GetProfilePoints(false);
  if (spritePoints->size() < 2 || profile.size() < 2) return d;
  d.valid = true;
  d.targetPoints = *spritePoints;
  std::vector<Vec2> onPiece, onTarget;
  d.targetDistances = PointDistances(*spritePoints, profile, &onPiece);
  const std::vector<float> pieceDistances = PointDistances(profile, *spritePoints, &onTarget);
  // Every point off by the same t gives a = b = t: base - 100 t = 95.
  const float base = GlobalSceneController::Get().GameState.LevelNr <= 4 ? 110.0f : 100.0f;
  d.tolerance = (base - 95) / 100;
  auto consider = [&](float dist, Vec2 target, Vec2 piece) {
    if (!(dist > d.largest)) return;
    d.largest = dist;
    d.largestAtX = target.x;
    d.tooThick = -piece.y > -target.y;  // radius is -y
  };
  for (size_t i = 0; i < d.targetDistances.size(); ++i) consider(d.targetDistances[i], (*spritePoints)[i], onPiece[i]);
  for (size_t i = 0; i < pieceDistances.size(); ++i) consider(pieceDistances[i], onTarget[i], profile[i]);
  return d;
}

Rgba FormCompare::DeviationColor(float distance, float tolerance) {
  const Rgba green{0.2f, 0.85f, 0.3f, 1}, yellow{1, 0.85f, 0.2f, 1}, red{0.9f, 0.12f, 0.1f, 1};
  if (!(distance > tolerance)) return green;  // NaN too: a point the score skips costs nothing
  const float t = tolerance > 0 ? std::min((distance - tolerance) / (2 * tolerance), 1.0f) : 1.0f;
  return Rgba::Lerp(yellow, red, t);
}

std::string FormCompare::DeviationText(const Deviation& d) {
  if (!d.valid) return "";
  char buf[64];
  if (!(d.largest > d.tolerance))
    std::snprintf(buf, sizeof buf, "within %.2f everywhere", static_cast<double>(d.tolerance));
  else
    std::snprintf(buf, sizeof buf, "%.2f too %s at %.2f", static_cast<double>(d.largest), d.tooThick ? "thick" : "thin",
                  static_cast<double>(d.largestAtX));
  return buf;
}

std::string FormCompare::ScoreText() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f%%", static_cast<double>(comparePercent));
  return buf;
}

void FormCompare::ShowScore() {
  if (textToChange) textToChange->text = ScoreText();
}

Routine FormCompare::LiveScore() {
  for (;;) {
    co_await WaitSeconds{refreshTime};
    SetComparePercent();
    ShowScore();
  }
}

void FormCompare::Start() {
  UpdatedSprite();
  if (refreshTime > 0) {
    StartRoutine(LiveScore());
  } else {
    SetComparePercent();
    ShowScore();
  }
}

void FormCompare::Update() {
  if (profileToCompare && spritePoints && input().GetKey(Key::A)) profileToCompare->ReplaceAllPoints(*spritePoints);
}

}  // namespace qh
