#pragma once
// An on/off widget; in a group at most one toggle is on (exactly one unless the group
// allows switching all off).
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace qh {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;
  Graphic* checkmark = nullptr;  // shown while on

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return group_; }
  void SetGroup(ToggleGroup* g);

  bool Click() override;
  void OnPointerClick(const PointerEventData&) override { Click(); }
  void Start() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowCheckmark();
  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  // Turns every other toggle of the group off.
  void NotifyToggleOn(Toggle* t, bool notify = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;  // those that are on, in registration order
  const std::vector<Toggle*>& toggles() const { return toggles_; }
  void SetAllTogglesOff(bool notify = true);
  // Without switching off, the first toggle is turned on when none is.
  void EnsureValidState();

  void Start() override { EnsureValidState(); }
  void OnDestroy() override;

 private:
  std::vector<Toggle*> toggles_;
};

}  // namespace qh
