/*
 * Matches a looping sound to the generator's isCutting flag, polled each frame; without a
 * generator or audio source it does nothing.
 */
#include "lathe/ToolsSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "lathe/ScobsGenerator.h"

namespace qh {

void ToolsSounds::Start() {
  scobsGenerator = GetComponent<qh::ScobsGenerator>();
  audioSource = GetComponent<AudioSource>();
  if (!audioSource) return;
  audioSource->playOnAwake = false;
  audioSource->clip = cuttingClip;
  audioSource->loop = true;
}

void ToolsSounds::Update() {
  if (!scobsGenerator || !audioSource) return;
  bool cutting = scobsGenerator->isCutting;
  bool playing = audioSource->isPlaying();
  // Acts only when the two states differ, so a running loop is not restarted.
  if (cutting && !playing) audioSource->Play();
  else if (!cutting && playing) audioSource->Stop();
}

}  // namespace qh
