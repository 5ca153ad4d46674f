#pragma once
// The workpiece as one plane polyline in profile space: x along the lathe axis (a blank spans
// 0..Width), the axis is y = 0, material at y <= 0, radius = -y. Points is the canonical
// profile; OrientatedPoints is the same profile as seen from the working side (mirrored copies
// for Left, the very same point objects for Front and Right). Cutting edits OrientatedPoints.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "profile/SharedTypes.h"
#include "profile/WoodProfilePoint.h"

namespace qh {

class WoodMaterial;
class SceneObject;

class WoodProfile : public Component {
 public:
  qh::WoodMaterial* WoodMaterial = nullptr;
  int32_t WoodMaterialNr = 1;
  float Width = 5;
  float Height = 2;  // the blank's radius
  ProfilePointListPtr Points = std::make_shared<ProfilePointList>();
  float MinGlX = 0;
  float MaxGlX = 0;
  float MaxGlY = 0;
  ProfilePointListPtr OrientatedPoints = std::make_shared<ProfilePointList>();
  CuttingOrientation Orientation = CuttingOrientation::Front;
  // Raised after SetMaterialByNr switched WoodMaterial; the piece's renderer listens.
  Event<> MaterialChanged;

  void Start() override;

  virtual void ReplaceAllPoints(const std::vector<Vec2>& positions);
  virtual void GenerateStartPoints(int32_t wallPoints);
  // Positions of OrientatedPoints; world = through the object's full transform, reduced to (x, y).
  virtual std::vector<Vec2> GetProfilePoints(bool world) const;

  // other shares this profile's Points list (not a copy); its orientation list is not rebuilt.
  void CopyToWoodProfile(WoodProfile& other) const;
  void UpdateMaxMinPoints();
  // The same from the positions of OrientatedPoints, in its order.
  void UpdateMaxMinPoints(const std::vector<Vec2>& orientedPositions);
  bool HasMaterialNr(int32_t nr) const;
  bool SetMaterialByNr(int32_t nr);
  void ApplyWoodShape(const WoodShape& shape);
  void SetOrientationPoints();
  void ChangeOrientation(CuttingOrientation orientation);

  // What the lists held when this profile last renewed them whole or a cut left them (Front
  // and Right views, where both lists hold the same points): those points and their
  // positions, every line written. While both lists are still those, held by this profile
  // alone, with the same points at the same places, a cut trusts the rest of the profile and
  // works on the stretch it changes; anything else makes it look at the whole profile again.
  // So a point in the lists is never moved where it is: a new point takes its place (or the
  // lists are renewed, ReplaceAllPoints).
  // Seen from the left the lists hold different points: Points the bare mirrors of the
  // orientation list's, each at the very mirror of its point there, and mirroring those
  // back gives every position of the orientation list bit for bit (as a cut from the left
  // leaves them; a profile not so has no record).
  struct TrackedLists {
    std::weak_ptr<ProfilePointList> points, oriented;
    CuttingOrientation view = CuttingOrientation::Front;
    // The lists' revisions when the record was last brought up to date: any write to either
    // since (a point swapped for another, one dropped, the list refilled) leaves it behind.
    uint64_t pointsRevision = 0, orientedRevision = 0;
    std::vector<Vec2> positions;
    bool rising = false;     // x never falls from one position to the next
    bool belowAxis = false;  // every y at or below the axis
    bool noNaN = false;      // no coordinate is NaN
    // Where the least y first lies (what the extremes report); -1: not known.
    int32_t lowest = -1;
  };
  TrackedLists Tracked;
  // Records both lists as they are now (no record for lists that are not as described above
  // or hold auxiliary points).
  void TrackLists();
  // Whether the record still describes both lists (their positions: Tracked.positions).
  bool TrackedListsHold() const;
  // The record has been brought up to date with what the cut just wrote into both lists.
  void TrackedListsWritten();
  // UpdateMaxMinPoints from the record, whose positions first .. oldEnd - 1 have just become
  // first .. newEnd - 1 (rising, noNaN and the rest already written for the new positions).
  void UpdateMaxMinPointsTracked(size_t first, size_t oldEnd, size_t newEnd);

  // "WoodMaterial" + nr with at least two digits: 7 -> WoodMaterial07, 123 -> WoodMaterial123.
  static std::string MaterialName(int32_t nr);

  // The material component of a material object, or null. Materials are defined by the layer
  // above, which installs this when it makes its first material; until then none is found.
  using MaterialLookup = qh::WoodMaterial* (*)(SceneObject& materialObject);
  static void SetMaterialLookup(MaterialLookup lookup);
};

}  // namespace qh
