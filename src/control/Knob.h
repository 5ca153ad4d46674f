#pragma once
// A rotary dial: the player grabs the holder on its rim and turns it. One full turn changes
// Value by ValuePerTurn; several turns are allowed and Value is kept in [MinValue, MaxValue].
// Positions are screen pixels (the knob and its holder are widgets of a screen canvas).
#include "engine/core/Event.h"
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"

namespace qh {

class SceneObject;

class Knob : public Component {
 public:
  float MinValue = 0;
  float MaxValue = 100;
  float ValuePerTurn = 10;
  float Value = 0;
  float HolderDistance = 66;
  Vec2 HoopCenter{0, 0};
  Vec2 AddAreaToHolder{0, 0};
  Event<float> onValueChanged;
  SceneObject* HolderGO = nullptr;  // the knob's first child when not set
  Vec2 HolderMousePos{0, 0};
  // -1: free; else the index of the holding touch (0 for the mouse).
  int fingerHold = -1;

  void Start() override;
  void Update() override;

  void UpdateValue(float newVal);
  float GetValuePerMouse();
  void CorrectValue();
  void UpdateHolderPosition();
  bool IsHolded() const { return fingerHold >= 0; }

 protected:
  Vec2 getVectorFromCenterOfHolder(Vec2 point);
  bool isPointInButtonArea(Vec2 screenPoint);
  float getValueFromPoint(Vec2 point);

 private:
  SceneObject* Holder();
  int heldFingerId_ = 0;
};

}  // namespace qh
