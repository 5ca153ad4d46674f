/*
 * Plays the lathe's sounds through one AudioSource, looked up on first use, so the play methods
 * work even before Start. Both stop the source before they begin their own sound.
 */
#include "lathe/CuttingSounds.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace qh {

AudioSource* CuttingSounds::Source() {
  if (!audioSource) {
    audioSource = GetComponent<AudioSource>();
    if (audioSource) {
      audioSource->playOnAwake = false;
      audioSource->clip = latheRunningClip;
      audioSource->loop = true;
    }
  }
  return audioSource;
}

void CuttingSounds::Start() { Source(); }

void CuttingSounds::PlayLatheOn() {
  AudioSource* s = Source();
  if (!s) return;
  s->Stop();
  // Set again because the clip may have been assigned after Source first ran.
  s->clip = latheRunningClip;
  s->loop = true;
  if (!latheOnClip) {
    if (latheRunningClip) s->Play();
    return;
  }
  s->PlayOneShot(latheOnClip);
  // The loop is timed on the audio clock to begin as the start sound ends: at 10 s with a 1.5 s
  // clip, it starts at 11.5 s.
  if (latheRunningClip) s->PlayScheduled(AudioMixer::Of(engine())->dspTime() + latheOnClip->length());
}

void CuttingSounds::PlayLatheOff() {
  AudioSource* s = Source();
  if (!s) return;
  s->Stop();
  if (latheOffClip) s->PlayOneShot(latheOffClip);
}

}  // namespace qh
