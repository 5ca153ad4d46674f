/*
 * Switches the drive, tells listeners after the flag has changed, and ramps the speed each frame.
 */
#include "lathe/Lathe.h"

namespace qh {

void Lathe::StartLathe() {
  if (IsRunning) return;
  IsRunning = true;
  LatheRunChange.Invoke(this);
}

void Lathe::StopLathe() {
  if (!IsRunning) return;
  IsRunning = false;
  LatheRunChange.Invoke(this);
}

void Lathe::ChangeLatheState() {
  IsRunning = !IsRunning;
  LatheRunChange.Invoke(this);
}

void Lathe::Update() {
  float dt = time().deltaTime;
  float v = RotationSpeed;
  if (IsRunning) {
    // At 1000 per second a 0.016 s frame adds 16; the next line cuts any overshoot to MaxSpeed.
    if (v < MaxSpeed) v += AccStop * dt;
    if (v > MaxSpeed) v = MaxSpeed;
  } else {
    if (v > MinSpeed) v -= AccStart * dt;
    if (v < MinSpeed) v = MinSpeed;
  }
  RotationSpeed = v;
}

}  // namespace qh
