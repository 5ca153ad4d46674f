#pragma once
// The spindle drive: a running flag and a speed that ramps toward its maximum while running
// and toward its minimum while stopped.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace qh {

class Lathe : public Component {
 public:
  float RotationSpeed = 1;
  float MaxSpeed = 200;
  float AccStart = 1000;  // spin-down rate (used while stopped)
  float AccStop = 1000;   // spin-up rate (used while running)
  float MinSpeed = 1;
  bool IsRunning = false;
  // Raised with the lathe itself whenever IsRunning changes.
  Event<Lathe*> LatheRunChange;

  void StartLathe();
  void StopLathe();
  void ChangeLatheState();

  int AddLatheRunChange(Event<Lathe*>::Handler h) { return LatheRunChange.AddListener(std::move(h)); }
  void RemoveLatheRunChange(int id) { LatheRunChange.RemoveListener(id); }

  void Update() override;
};

}  // namespace qh
