#include "lathe/TurningHistory.h"

#include <cmath>
#include <cstring>

#include "cutting/Tool.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/scene/SceneObject.h"
#include "lathe/PartedOffPieces.h"
#include "profile/WoodProfile.h"
#include "render/WoodProfileRenderer.h"

namespace qh {

namespace {

TurningHistory::PointValue ValueOf(const WoodProfilePoint& p) {
  return {p.position, p.a, p.b, p.isVertical, p.isVirtual};
}

std::vector<TurningHistory::PointValue> Values(const ProfilePointList& list) {
  std::vector<TurningHistory::PointValue> out;
  out.reserve(list.size());
  for (const auto& p : list) out.push_back(ValueOf(*p));
  return out;
}

ProfilePointListPtr ListOf(const std::vector<TurningHistory::PointValue>& values) {
  auto list = std::make_shared<ProfilePointList>();
  list->reserve(values.size());
  for (const auto& v : values) {
    auto p = std::make_shared<WoodProfilePoint>(v.position);
    p->a = v.a;
    p->b = v.b;
    p->isVertical = v.isVertical;
    p->isVirtual = v.isVirtual;
    if (!list->empty()) list->back()->nextPoint = p;
    list->push_back(std::move(p));
  }
  return list;
}

// The piece is its points' places. Their lines are worked out for the view (a change of view
// writes them again on the same places), so a press that only changed the view is no stroke.
bool Unchanged(const TurningHistory::Snapshot& s, const WoodProfile& profile) {
  const ProfilePointList& points = *profile.Points;
  if (s.points.size() != points.size()) return false;
  for (size_t i = 0; i < points.size(); ++i)
    if (std::memcmp(&s.points[i].position, &points[i]->position, sizeof(Vec2)) != 0) return false;
  return true;
}

// A chisel resting on the spinning piece trims it by float noise (1e-6) frame after frame:
// a step must hold a change the player could see, far below a pixel yet far above the noise.
constexpr float kStrokeMoves = 1e-4f;

bool Changed(const TurningHistory::Snapshot& s, const WoodProfile& profile) {
  const ProfilePointList& points = *profile.Points;
  if (s.points.size() != points.size()) return true;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2 d = s.points[i].position - points[i]->position;
    if (std::fabs(d.x) > kStrokeMoves || std::fabs(d.y) > kStrokeMoves) return true;
  }
  return false;
}

bool PointerHeld(const Input& in) {
  if (in.GetMouseButton(0)) return true;
  for (const Touch& t : in.touches())
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return true;
  return false;
}

bool PressOnButton(Engine& engine) {
  const Input& in = engine.input;
  const Vec2 at = in.touchCount() > 0 ? in.GetTouch(0).position : in.mousePosition();
  return dynamic_cast<Button*>(UiEventSystem::For(engine).HandlerAt(at)) != nullptr;
}

}  // namespace

TurningHistory::Snapshot TurningHistory::Take(const WoodProfile& profile) {
  Snapshot s;
  s.points = Values(*profile.Points);
  if (profile.OrientatedPoints != profile.Points) s.oriented = Values(*profile.OrientatedPoints);
  s.orientation = profile.Orientation;
  return s;
}

void TurningHistory::Restore(WoodProfile& profile, const Snapshot& s) {
  profile.Points = ListOf(s.points);
  if (profile.Orientation != s.orientation)
    profile.SetOrientationPoints();  // the view changed since: derive the list for this one
  else
    profile.OrientatedPoints = s.oriented.empty() ? profile.Points : ListOf(s.oriented);
  profile.UpdateMaxMinPoints();
  if (auto* renderer = profile.GetComponent<WoodProfileRenderer>()) renderer->RefreshMesh();
}

TurningHistory::Snapshot TurningHistory::TakeWithTool() const {
  Snapshot s = Take(*profile);
  if (tool) {
    s.hasTool = true;
    s.toolPosition = tool->transform().position();
  }
  if (auto* parted = profile->GetComponent<PartedOffPieces>()) s.partedOff = parted->parts().size();
  return s;
}

void TurningHistory::RestoreWithTool(const Snapshot& s) {
  Restore(*profile, s);
  if (tool && s.hasTool) {
    tool->transform().SetPosition(s.toolPosition);
    tool->lastPosition = s.toolPosition;  // a jump, not a sweep through the wood
  }
  if (afterRestore) afterRestore();
}

void TurningHistory::Update() {
  if (!profile) return;
  const bool held = PointerHeld(input());
  if (isPaused()) {
    // A press under way (the one on SHOW ME) began from the piece as the player left it.
    if (!beforePause_) beforePause_ = pending_ ? std::move(*pending_) : idle_ ? *idle_ : TakeWithTool();
    pending_.reset();
    pressed_ = held;
    return;
  }
  EndPause(held);
  if (held && !pressed_) {
    // A press on a button (UNDO, REDO, a view) is no stroke, whether or not the button acts:
    // what a resting chisel trims meanwhile joins the piece as between strokes.
    if (PressOnButton(engine()))
      pending_.reset();
    else
      pending_ = idle_ ? *idle_ : TakeWithTool();
  } else if (!held && pressed_ && pending_) {
    if (Changed(*pending_, *profile)) Keep(std::move(*pending_));
    pending_.reset();
  }
  pressed_ = held;
}

void TurningHistory::LateUpdate() {
  if (!profile || pressed_) return;
  // Copied only when the piece changed, which is when the frame cut anyway.
  if (!idle_ || !Unchanged(*idle_, *profile) || idle_->orientation != profile->Orientation) idle_ = Take(*profile);
  if (tool) {
    idle_->hasTool = true;
    idle_->toolPosition = tool->transform().position();
  }
  if (auto* parted = profile->GetComponent<PartedOffPieces>()) idle_->partedOff = parted->parts().size();
}

void TurningHistory::EndPause(bool held) {
  if (!beforePause_) return;
  if (Changed(*beforePause_, *profile)) Keep(std::move(*beforePause_));
  beforePause_.reset();
  // The finger that stopped the demonstration may go on cutting: its stroke starts here.
  if (held) pending_ = TakeWithTool();
  pressed_ = held;
}

void TurningHistory::Keep(Snapshot before) {
  undo_.push_back(std::move(before));
  redo_.clear();  // something new was cut: the undone strokes are gone
  while (undo_.size() > keepAtLeast && Bytes() > maxBytes) undo_.pop_front();
}

bool TurningHistory::CanUndo() const { return profile && (!undo_.empty() || beforePause_) && !isPaused(); }
bool TurningHistory::CanRedo() const { return profile && !redo_.empty() && !isPaused(); }

bool TurningHistory::Undo() {
  if (!CanUndo()) return false;
  EndPause(PointerHeld(input()));  // a control may act before this frame's Update
  if (undo_.empty()) return false;
  redo_.push_back(TakeWithTool());
  RestoreWithTool(undo_.back());
  if (auto* parted = profile->GetComponent<PartedOffPieces>()) {
    parted->KeepFirstParts(undo_.back().partedOff);
    redo_.back().partedOff = parted->parts().size();
  }
  undo_.pop_back();
  RestartStroke();
  return true;
}

bool TurningHistory::Redo() {
  if (!CanRedo()) return false;
  EndPause(PointerHeld(input()));
  if (redo_.empty()) return false;  // what the pause turned dropped what could be redone
  undo_.push_back(TakeWithTool());
  RestoreWithTool(redo_.back());
  redo_.pop_back();
  RestartStroke();
  return true;
}

void TurningHistory::RestartStroke() {
  // A press on the control itself is no stroke (its press began none). Another finger's
  // stroke under way goes on from the piece given back: what it cuts from here is its own step.
  if (pending_) pending_ = TakeWithTool();
}

size_t TurningHistory::Bytes() const {
  size_t total = 0;
  for (const auto& s : undo_) total += s.bytes();
  for (const auto& s : redo_) total += s.bytes();
  return total;
}

void TurningHistory::Clear() {
  undo_.clear();
  redo_.clear();
  pending_.reset();
  idle_.reset();
  beforePause_.reset();
}

}  // namespace qh
