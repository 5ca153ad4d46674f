#pragma once
// The lathe's sounds: the start sound followed by the running loop, and the stop sound.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace qh {

class AudioSource;

class CuttingSounds : public Component {
 public:
  AudioClipPtr latheOnClip;
  AudioClipPtr latheRunningClip;
  AudioClipPtr latheOffClip;
  AudioSource* audioSource = nullptr;  // on the same object

  void Start() override;
  void PlayLatheOn();
  void PlayLatheOff();

 private:
  AudioSource* Source();
};

}  // namespace qh
