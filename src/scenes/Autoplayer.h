#pragma once
// Turns the current level in the turning scene the way a player would: it presses the
// on-screen controls by name (lathe, view, chisel), then drags the narrow chisel with the
// pointer along a plan made from the target outline (AutoplayPlan), and stops the lathe. It
// only queues input on the engine: the scene's own tool motion and cutting do the work, and
// the profile is only read (to plan and to see where the chisel has got to).
//
// While `yieldToPlayer` is set (the "Show me" demonstration), any pointer or touch input that
// it did not queue itself stops it at once and leaves the lathe to the player. Its own input
// is queued as `Input::Automatic`, so a desktop press is seen while it holds the button.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "scenes/AutoplayPlan.h"

namespace qh {

class Camera;
class CuttingSceneController;
class MoveToolByMouse;
class Tool;
class WoodProfile;

class Autoplayer : public Component {
 public:
  enum class State { Idle, Running, Done, Stopped, Failed };

  // Scene links; found in the scene when left empty.
  CuttingSceneController* controller = nullptr;
  qh::Camera* camera = nullptr;
  // The target outline in profile space; when empty, the current level's silhouette.
  std::vector<Vec2> target;
  AutoplayPlanOptions planOptions;
  bool yieldToPlayer = false;
  // Told each pass as it starts ("finishing", "parting right") and why it stopped.
  std::function<void(const std::string&)> onProgress;

  void Begin();  // from the scene as it stands; restarts when already running
  void Stop();   // lets go of the pointer and leaves everything else as it is
  // The "Show me" control: stops a running play, else begins one, except at the release of
  // the player's press that stopped it (that release is what clicked the control).
  void Toggle();

  State state() const { return state_; }
  bool running() const { return state_ == State::Running; }
  const std::string& error() const { return error_; }
  long framesPlayed() const { return frames_; }
  const AutoplayPlan& plan() const { return plan_; }

  void LateUpdate() override;

 private:
  enum class Step { Front, Lathe, Steady, Chisel, Settle, Grab, Follow, Let, LatheOff, Finished };
  bool FindLinks();
  bool LoadTarget();
  void Fail(const std::string& why);
  bool PlayerTookOver() const;
  bool NewPress() const;
  void Click(const std::string& control);
  void MovePointerTo(Vec3 world);
  Vec2 ReferencePoint() const;  // the chisel's reference corner, profile space
  void MakePlan();
  void Follow();

  State state_ = State::Idle;
  Step step_ = Step::Front;
  std::string error_;
  long frames_ = 0;
  AutoplayPlan plan_;
  size_t pass_ = 0, waypoint_ = 0;
  long waypointFrames_ = 0, waypointBudget_ = 0;

  Tool* tool_ = nullptr;
  MoveToolByMouse* motion_ = nullptr;
  WoodProfile* profile_ = nullptr;
  std::vector<Vec2> targetInUse_;

  // Input this component queued, to tell it from the player's.
  bool clickRelease_ = false;  // a control was pressed last frame: release it now
  bool holding_ = false;
  bool stoppedByPress_ = false;
  int settleFrames_ = 0, waitFrames_ = 0;
  Vec3 lastCamera_;
};

}  // namespace qh
