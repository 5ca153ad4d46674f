#pragma once
// Shapes the tool's cutting sound as the player hears a lathe: from where the tool is across
// the screen (left to right), louder and a little higher the harder the edge bites, and the
// paper's own hiss while sanding.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace qh {

class AudioSource;
class Camera;
class MoveToolByMouse;
class Tool;

class ToolSoundPlacement : public Component {
 public:
  Tool* tool = nullptr;
  MoveToolByMouse* motion = nullptr;
  Camera* camera = nullptr;
  AudioSource* source = nullptr;  // the cutting sound's source
  AudioClipPtr cuttingClip, sandingClip;
  float panWidth = 0.8f;  // how far to the sides the screen's edges are placed

  // 0 for a light touch ... 1 for a deep, fast cut: the tool's travel this frame in units per
  // second times the width of the edge in the wood.
  static float Bite(float speed, float contactSpan);

  void Update() override;

 private:
  float bite_ = 0;
};

}  // namespace qh
