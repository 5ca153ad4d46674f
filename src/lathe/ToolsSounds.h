#pragma once
// The cutting sound: loops exactly while shavings fly.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace qh {

class AudioSource;
class ScobsGenerator;

class ToolsSounds : public Component {
 public:
  AudioClipPtr cuttingClip;
  qh::ScobsGenerator* scobsGenerator = nullptr;  // on the same object
  AudioSource* audioSource = nullptr;            // on the same object

  void Start() override;
  void Update() override;
};

}  // namespace qh
