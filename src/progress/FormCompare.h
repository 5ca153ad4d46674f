#pragma once
// Scores how closely the turned profile follows the target silhouette, 0 to 100, and can show
// the score live in a label of its scene.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

namespace qh {

class SpriteRenderer;
class Text;
class WoodProfile;

class FormCompare : public Component {
 public:
  static constexpr float defaultScale = 0.3515f;  // silhouette units to profile units

  SpriteRenderer* spriteDisplay = nullptr;  // when set, the silhouette is what it shows
  WoodProfile* profileToCompare = nullptr;
  float scale = defaultScale;
  float refreshTime = 0.5f;  // seconds between live scores; <= 0 scores once
  Text* textToChange = nullptr;
  std::optional<std::vector<Vec2>> spritePoints;  // cache of the silhouette, keyed by spriteName
  std::string spriteName;
  float comparePercent = 0;

  void Start() override;
  // While A is held the profile takes the silhouette's shape (a development aid).
  void Update() override;

  // The silhouette: the display's picture, else the current level's LevelSprites entry.
  SpritePtr sprite() const;
  void UpdatedSprite();
  void SetComparePercent();
  float GetComparePercent() const { return comparePercent; }
  // comparePercent / 100 as a percentage with two decimals ("94.00%").
  std::string ScoreText() const;

  // Midpoints of consecutive outline vertices, times scale: n vertices give n - 1 points.
  static std::vector<Vec2> ConvertSpriteToProfilePoints(const Sprite& sprite, float scale);
  // Mean distance from the points of A to the polyline B (B needs two points); 0 for an empty A.
  static float CompareTwoWoodProfilesPoints(const std::vector<Vec2>& pointsA, const std::vector<Vec2>& pointsB);
  // The distance of each point of A to the polyline B exactly as the mean above takes it (NaN where
  // it skips a point), and where on B it was measured to.
  static std::vector<float> PointDistances(const std::vector<Vec2>& pointsA, const std::vector<Vec2>& pointsB,
                                           std::vector<Vec2>* nearest = nullptr);

  // Why the score is what it is: the same distances, point by point.
  struct Deviation {
    bool valid = false;                  // false without a silhouette or a piece to compare
    std::vector<Vec2> targetPoints;      // the silhouette's points, profile space
    std::vector<float> targetDistances;  // each one's distance to the piece
    float tolerance = 0;                 // a distance all points could have and still score 95
    float largest = 0;                   // the largest distance on either side
    float largestAtX = 0;                // where along the piece it is
    bool tooThick = false;               // there the piece stands farther from the axis
  };
  Deviation GetDeviation();
  // Green up to the tolerance, then yellow to red at three times it.
  static Rgba DeviationColor(float distance, float tolerance);
  static std::string DeviationText(const Deviation& d);  // "0.12 too thick at 3.40"

 private:
  Routine LiveScore();
  void ShowScore();
};

}  // namespace qh
