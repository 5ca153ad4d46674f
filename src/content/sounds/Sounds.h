#pragma once
// The game's sounds, synthesised from seeds (mono PCM, deterministic). The three lathe sounds
// share one motor voice: the start sound ends on the running loop's first sample, so a loop
// scheduled right after it joins without a click; the loops repeat seamlessly.
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace qh::sounds {

constexpr int kSampleRate = 44100;
// Fundamental of the running motor.
constexpr float kSpindleHz = 100;

// The motor spinning up (about 1.2 s).
AudioClipPtr SpindleStart(int sampleRate = kSampleRate, uint32_t seed = 21);
// One second of the running motor, to be looped.
AudioClipPtr SpindleRunning(int sampleRate = kSampleRate, uint32_t seed = 21);
// The motor running down to silence (about 2 s).
AudioClipPtr SpindleStop(int sampleRate = kSampleRate, uint32_t seed = 21);
// One second of a chisel in spinning wood: bright, rough noise, to be looped.
AudioClipPtr CuttingLoop(int sampleRate = kSampleRate, uint32_t seed = 22);
// One second of sandpaper on spinning wood: a soft, dark hiss that swells with each turn.
AudioClipPtr SandingLoop(int sampleRate = kSampleRate, uint32_t seed = 25);
// A piece of wood landing on the lathe's bed: a dull knock (about 0.25 s).
AudioClipPtr WoodKnock(int sampleRate = kSampleRate, uint32_t seed = 24);
// A short tick for buttons (about 40 ms).
AudioClipPtr ButtonClick(int sampleRate = kSampleRate, uint32_t seed = 23);

}  // namespace qh::sounds
