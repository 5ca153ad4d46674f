#pragma once
// Throws wood shavings from the part of the tool edge that is in the wood, as many as the
// tool's speed and the width of the contact call for. Its emitter is a child of the tool, so
// the emitter's local position is in the tool's frame.
#include <cstdint>

#include "engine/scene/Component.h"

namespace qh {

class MoveToolByMouse;
class ParticleEmitter;

class ScobsGenerator : public Component {
 public:
  ParticleEmitter* ParticleGenerator = nullptr;
  MoveToolByMouse* toolMoveComp = nullptr;
  float Frequency = 0.5f;
  int32_t MaxEmitPerFrame = 20;
  bool isCutting = false;  // shavings were emitted in the last frame

  void Update() override;
  void OnCuttingSomething() {}

  // Shavings of one frame: trunc((m + 0.1) (span + 0.1) 10000 dt Frequency), capped.
  static int32_t EmitCount(float move, float span, float dt, float frequency, int32_t maxPerFrame);
};

}  // namespace qh
