#pragma once
// Moves the cutting tool with the pointer drag. A chisel travels freely through air, stops
// where its edge first meets the wood and inside the wood only creeps; the sandpaper follows
// the pointer. In the front view no tool rises above a fixed height.
#include <vector>

#include "control/MoveObjectByMouse.h"
#include "engine/core/Vec.h"
#include "profile/WoodProfilePoint.h"

namespace qh {

class Tool;
class WoodProfile;

class MoveToolByMouse : public MoveObjectByMouseClick {
 public:
  static constexpr float kFrontMaxY = -0.8f;
  static constexpr float kProbeSpacing = 0.1f;
  static constexpr float kContactDistance = 0.01f;
  static constexpr float kContactMargin = 0.0001f;

  qh::Tool* Tool = nullptr;
  std::vector<Vec2> cuttingPoints;  // probes touching the wood this frame, profile space
  int32_t movingType = 0;

  void Start() override;
  // The motion step: wood resistance (chisels), height limit, move. Also driven by the knobs.
  void GoToPosition() override;
  void SetType1() { movingType = 1; }
  void SetType2() { movingType = 0; }
  const std::vector<Vec2>& getCuttingPoints() const { return cuttingPoints; }
  std::vector<Vec2>& getCuttingPoints() { return cuttingPoints; }

  // Probes along the part of an edge polyline that faces the motion m (tool-local), appended.
  static void BuildProbes(const std::vector<Vec2>& edge, Vec2 m, std::vector<Vec3>& out);
  // The probes of a tool: its sharpened edge, and the outline's cutting end where the edge
  // band lies wholly inside the outline (the round chisel), so that the wood that the cut
  // leaves along the outline is felt as contact.
  static void ToolProbes(const qh::Tool& tool, Vec2 m, std::vector<Vec3>& out);

  // The segments of a profile polyline grouped for casting along x: a cast meets only the
  // segments whose x range overlaps its own. The profile runs left to right, so that window is
  // short, but where cuts from the side fold it back the segments are not sorted; the running
  // extremes from both ends keep the window safe then too.
  class SegmentWindow {
   public:
    void Build(const ProfilePointList& profile);
    // Casts each probe along m; hit[i] tells whether probe i met a segment. The least distance
    // of a hit from its probe, or the largest float when none met.
    float Cast(const std::vector<Vec2>& probes, Vec2 m, std::vector<bool>& hit) const;

   private:
    std::vector<Vec2> a_, b_;      // segment ends
    std::vector<float> lo_, hi_;   // x range of each segment
    std::vector<float> maxHi_;     // largest hi up to each segment (never decreasing)
    std::vector<float> minLo_;     // least lo from each segment on (never decreasing)
  };

 protected:
  void OnUpdate() override;
  Vec2 GetToolMoveVector() const;
  virtual void ApplyMaterialCutting2();
  void CorrectDiffPos();
  // The workpiece the chisel cuts; null while the scene links are incomplete.
  WoodProfile* CutProfile() const;

 private:
  std::vector<Vec3> probes_;  // reused between frames to spare allocations
  SegmentWindow window_;
  std::vector<bool> hits_;
};

}  // namespace qh
