#include "scenes/Autoplayer.h"

#include <algorithm>
#include <cmath>

#include "control/MoveToolByMouse.h"
#include "cutting/Tool.h"
#include "engine/core/Rect.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Controls.h"
#include "lathe/CuttingSceneController.h"
#include "lathe/Lathe.h"
#include "profile/WoodProfile.h"
#include "progress/FormCompare.h"
#include "progress/GlobalSceneController.h"
#include "progress/LevelSprites.h"

namespace qh {

namespace {

// Close enough to a waypoint: in the wood the chisel creeps in steps of about 0.005 at 50
// frames a second and may pass the waypoint by one step.
constexpr float kArrived = 0.006f;
float Distance(Vec2 a, Vec2 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }

}  // namespace

void Autoplayer::Toggle() {
  if (running()) {
    Stop();
    return;
  }
  // The player's press that stopped the play may lie on this control: its release, however
  // late, is that same press.
  if (state_ == State::Stopped && stoppedByPress_) {
    stoppedByPress_ = false;
    return;
  }
  Begin();
}

void Autoplayer::Begin() {
  Input::Automatic ours(input());
  if (holding_) input().QueueRelease();
  holding_ = false;
  clickRelease_ = false;
  error_.clear();
  frames_ = 0;
  pass_ = waypoint_ = 0;
  plan_ = {};
  if (!FindLinks() || !LoadTarget()) {
    state_ = State::Failed;
    if (onProgress) onProgress("cannot play: " + error_);
    return;
  }
  state_ = State::Running;
  step_ = Step::Front;
  waitFrames_ = 0;
}

void Autoplayer::Stop() {
  if (state_ != State::Running) return;
  Input::Automatic ours(input());
  if (holding_ && !input().GetMouseButtonUp(0)) input().QueueRelease();
  holding_ = false;
  clickRelease_ = false;
  state_ = State::Stopped;
  stoppedByPress_ = false;
  if (onProgress) onProgress("stopped");
}

void Autoplayer::Fail(const std::string& why) {
  error_ = why;
  Input::Automatic ours(input());
  if (holding_) input().QueueRelease();
  holding_ = false;
  state_ = State::Failed;
  if (onProgress) onProgress("failed: " + why);
}

bool Autoplayer::FindLinks() {
  if (!controller) controller = scene().FindObjectOfType<CuttingSceneController>(true);
  if (!controller || !controller->Tool || !controller->WoodProfile || !controller->Lathe) {
    error_ = "no turning scene with its lathe, piece and tool";
    return false;
  }
  tool_ = controller->Tool;
  profile_ = controller->WoodProfile;
  motion_ = tool_->GetComponent<MoveToolByMouse>();
  if (!camera && motion_) camera = motion_->Camera;
  if (!camera) camera = Camera::main(engine());
  if (!motion_ || !camera) {
    error_ = "the tool has no pointer motion or the scene no camera";
    return false;
  }
  return true;
}

bool Autoplayer::LoadTarget() {
  targetInUse_ = target;
  if (!targetInUse_.empty()) return true;
  auto& global = GlobalSceneController::Get();
  if (!EnsureLevelSprites(global.LevelCollection)) {
    error_ = "no target silhouettes in this build";
    return false;
  }
  const int32_t nr = global.GetCurrentLevel()->SpriteNr;
  const auto& sprites = global.LevelCollection.LevelSprites;
  if (nr < 0 || static_cast<size_t>(nr) >= sprites.size() || !sprites[static_cast<size_t>(nr)]) {
    error_ = "the level's silhouette " + std::to_string(nr) + " is missing";
    return false;
  }
  targetInUse_ = FormCompare::ConvertSpriteToProfilePoints(*sprites[static_cast<size_t>(nr)], FormCompare::defaultScale);
  if (targetInUse_.size() < 2) {
    error_ = "the level's silhouette has no outline";
    return false;
  }
  return true;
}

bool Autoplayer::PlayerTookOver() const {
  const Input& in = input();
  return in.touchCount() > 0 || in.playerButtonEvent();  // this component never touches
}

bool Autoplayer::NewPress() const {
  const Input& in = input();
  if (in.GetMouseButtonDown(0)) return true;
  for (const Touch& t : in.touches())
    if (t.phase == TouchPhase::Began) return true;
  return false;
}

void Autoplayer::Click(const std::string& control) {
  Rect r;
  if (!ControlScreenRect(engine(), control, r) || !QueuePressControl(engine(), control)) {
    Fail("no control named " + control + " on screen");
    return;
  }
  clickRelease_ = true;
}

void Autoplayer::MovePointerTo(Vec3 world) {
  Vec3 s = camera->WorldToScreenPoint(world);
  input().QueueMouseMove({s.x, s.y});
}

Vec2 Autoplayer::ReferencePoint() const {
  return tool_->GetToolPointToProfile({0, tool_->height, 0}, *profile_);
}

void Autoplayer::MakePlan() {
  std::vector<Vec2> piece = profile_->GetProfilePoints(false);
  plan_ = PlanAutoplay(targetInUse_, piece, profile_->Width, profile_->Height, planOptions);
  pass_ = waypoint_ = 0;
  waypointFrames_ = 0;
  waypointBudget_ = 0;
}

void Autoplayer::LateUpdate() {
  // A new press after the one that stopped the play: its click is the player's to make.
  if (state_ == State::Stopped && stoppedByPress_ && NewPress()) stoppedByPress_ = false;
  if (state_ != State::Running) return;
  ++frames_;
  // The first frame is that of the click that began the play.
  if (yieldToPlayer && frames_ > 1 && PlayerTookOver()) {
    Stop();
    stoppedByPress_ = true;
    return;
  }
  Input::Automatic ours(input());
  if (clickRelease_) {
    input().QueueRelease();
    clickRelease_ = false;
    waitFrames_ = 2;
    return;
  }
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  switch (step_) {
    case Step::Front:
      step_ = Step::Lathe;
      if (controller->Orientation != CuttingOrientation::Front) Click("ChangeViewToFront");
      break;
    case Step::Lathe:
      step_ = Step::Steady;
      if (!controller->Lathe->IsRunning) Click("StartStopLathe");
      break;
    case Step::Steady:
      // The plan counts on the steady creep; led by the finger, the chisel slows to nothing
      // as it nears each waypoint.
      step_ = Step::Chisel;
      if (motion_->movingType != 0) Click("SetType2");
      break;
    case Step::Chisel:
      // Always chosen anew: the choice puts the chisel back at its start place, clear of the wood.
      step_ = Step::Settle;
      settleFrames_ = 0;
      waitFrames_ = 0;
      lastCamera_ = camera->transform().position();
      Click("ChangeTool:Narrow");
      break;
    case Step::Settle: {
      // Wait for the camera to finish its glide: while the pointer is held it stays put, so
      // screen points keep their place in the world for the whole drag.
      Vec3 c = camera->transform().position();
      bool still = c == lastCamera_;
      lastCamera_ = c;
      settleFrames_ = still ? settleFrames_ + 1 : 0;
      if (settleFrames_ >= 3 || frames_ > 2000) {
        if (tool_->ToolTypeSelect != ToolTypeEnum::Narrow) {
          Fail("the narrow chisel could not be chosen");
          return;
        }
        MakePlan();
        step_ = Step::Grab;
      }
      break;
    }
    case Step::Grab: {
      // Press on the right part of the screen, where a press drags the tool.
      const Screen& sc = engine().screen;
      Vec3 tip = camera->WorldToScreenPoint(tool_->transform().TransformPoint({tool_->width / 2, tool_->height, 0}));
      Vec2 at{tip.x, tip.y};
      const float w = static_cast<float>(sc.width), h = static_cast<float>(sc.height);
      if (!(at.x > 0.25f * w && at.x < w && at.y > 0 && at.y < h)) at = {0.6f * w, 0.35f * h};
      input().QueuePress(at);
      holding_ = true;
      step_ = Step::Follow;
      if (onProgress && !plan_.passes.empty()) onProgress(plan_.passes[0].what);
      break;
    }
    case Step::Follow:
      if (!motion_->objectMoving) {
        Fail("the press did not take hold of the tool");
        return;
      }
      Follow();
      break;
    case Step::Let:
      input().QueueRelease();
      holding_ = false;
      step_ = Step::LatheOff;
      waitFrames_ = 2;
      break;
    case Step::LatheOff:
      step_ = Step::Finished;
      if (controller->Lathe->IsRunning) Click("StartStopLathe");
      break;
    case Step::Finished:
      state_ = State::Done;
      if (onProgress) onProgress("done");
      break;
  }
}

void Autoplayer::Follow() {
  const Vec2 ref = ReferencePoint();
  // Skip the waypoints already reached (several in one frame where the chisel is in the air).
  while (pass_ < plan_.passes.size()) {
    const auto& wps = plan_.passes[pass_].waypoints;
    if (waypoint_ >= wps.size()) {
      ++pass_;
      waypoint_ = 0;
      if (pass_ < plan_.passes.size() && onProgress) onProgress(plan_.passes[pass_].what);
      continue;
    }
    const bool timedOut = waypointBudget_ > 0 && waypointFrames_ > waypointBudget_;
    if (Distance(ref, wps[waypoint_]) > kArrived && !timedOut) break;
    ++waypoint_;
    waypointFrames_ = 0;
    waypointBudget_ = 0;
  }
  if (pass_ >= plan_.passes.size()) {
    step_ = Step::Let;
    return;
  }
  const Vec2 wp = plan_.passes[pass_].waypoints[waypoint_];
  if (waypointBudget_ == 0) {
    // The creep speed inside the wood, with room for the stops at first contact; past this
    // the chisel is held somewhere the plan did not foresee and the next waypoint is tried.
    float perFrame = std::max(1e-4f, std::max(time().deltaTime, 0.005f) * 0.5f * tool_->drag);
    waypointBudget_ = 60 + static_cast<long>(3 * Distance(ref, wp) / perFrame);
  }
  ++waypointFrames_;
  // Pointer = where the tool should stand + the offset at which it was grabbed.
  const Vec3 toolPos = tool_->transform().position();
  const Vec3 goal{toolPos.x + (wp.x - ref.x), toolPos.y + (wp.y - ref.y), toolPos.z};
  MovePointerTo(goal + motion_->changePos);
}

}  // namespace qh
