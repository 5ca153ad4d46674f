#pragma once
// Undo and redo of strokes in the turning scene. A stroke runs from a press to its release (a
// drag of the chisel, or a knob from grab to let go); when it changed the piece, the piece as it
// was before the press is kept. The history holds whole copies of the profile's point lists,
// capped by bytes (never fewer than `keepAtLeast` strokes), and lives as long as the scene.
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "profile/SharedTypes.h"

namespace qh {

class Tool;
class WoodProfile;

class TurningHistory : public Component {
 public:
  WoodProfile* profile = nullptr;
  // The chisel goes back with the piece, so that it does not stand in the wood it took and cut
  // it away again; afterRestore lets its steering take the new place as its target.
  qh::Tool* tool = nullptr;
  std::function<void()> afterRestore;
  size_t keepAtLeast = 20;
  size_t maxBytes = size_t{4} << 20;
  // While it answers true (the autoplayer turns the piece) strokes are not recorded and undo and
  // redo do nothing. What it turned meanwhile is one step of its own once it ends: the first undo
  // gives back the piece as the player left it, not the player's stroke before with it.
  std::function<bool()> paused;

  struct PointValue {
    Vec2 position;
    float a = 0, b = 0;
    bool isVertical = false, isVirtual = false;
  };
  struct Snapshot {
    std::vector<PointValue> points;
    std::vector<PointValue> oriented;  // empty when the orientation list shares the points
    CuttingOrientation orientation = CuttingOrientation::Front;
    bool hasTool = false;
    Vec3 toolPosition;
    size_t partedOff = 0;  // parts lying on the bed then
    size_t bytes() const { return sizeof(Snapshot) + (points.size() + oriented.size()) * sizeof(PointValue); }
  };
  static Snapshot Take(const WoodProfile& profile);
  // Puts the point lists back exactly; in another orientation the orientation list is derived
  // again. The piece's mesh is rebuilt at once.
  static void Restore(WoodProfile& profile, const Snapshot& snapshot);

  void Update() override;
  void LateUpdate() override;
  bool Undo();
  bool Redo();
  bool CanUndo() const;
  bool CanRedo() const;
  size_t UndoCount() const { return undo_.size(); }
  size_t RedoCount() const { return redo_.size(); }
  size_t Bytes() const;  // memory the kept strokes hold
  void Clear();

 private:
  bool isPaused() const { return paused && paused(); }
  Snapshot TakeWithTool() const;
  void RestoreWithTool(const Snapshot& snapshot);
  void Keep(Snapshot before);
  void EndPause(bool held);
  void RestartStroke();

  std::optional<Snapshot> pending_;  // the piece at the press of the stroke under way
  // The piece at the end of the last frame without a press: a press's own frame may already cut
  // before this component's turn comes.
  std::optional<Snapshot> idle_;
  std::optional<Snapshot> beforePause_;  // the piece when the pause began
  bool pressed_ = false;
  std::deque<Snapshot> undo_, redo_;
};

}  // namespace qh
