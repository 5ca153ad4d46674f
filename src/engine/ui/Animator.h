#pragma once
// Plays named states. A state has a length, float tracks (keyframes driving a setter),
// timed events, and either loops or ends (then optionally goes on to a next state).
// Layers are independent players; Play with layer -1 uses the first layer that has the state.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace qh {

struct Keyframe {
  float time;
  float value;
};

struct AnimatorState {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::string next;  // played when a non-looping state ends; empty: stay at the end
  struct Track {
    std::vector<Keyframe> keys;  // by time; linear between keys, held outside
    std::function<void(float)> apply;
  };
  std::vector<Track> tracks;
  struct TimedEvent {
    float time;
    std::function<void()> fire;
  };
  std::vector<TimedEvent> events;  // fired when playback passes their time

  AnimatorState& AddTrack(std::vector<Keyframe> keys, std::function<void(float)> apply);
  AnimatorState& AddEvent(float time, std::function<void()> fire);
  static float Sample(const std::vector<Keyframe>& keys, float t);
};

class Animator : public Component {
 public:
  float speed = 1;

  // Adds a state to a layer (made when missing); returns it for further set-up.
  AnimatorState& AddState(AnimatorState s, int layer = 0);
  bool HasState(const std::string& name, int layer = -1) const;
  // Starts a state at a normalised time (0 start, 1 end). Unknown names are logged and
  // change nothing; false then.
  bool Play(const std::string& name, int layer = -1, float normalizedTime = 0);
  // The state playing on a layer ("" when none).
  std::string currentStateName(int layer = 0) const;
  float normalizedTime(int layer = 0) const;
  bool IsPlaying(const std::string& name) const;  // on any layer
  int layerCount() const { return static_cast<int>(layers_.size()); }

  // Advances by dt seconds (the frame step calls it with the frame time).
  void Advance(float dt);
  void Update() override;

 private:
  struct Layer {
    std::vector<AnimatorState> states;
    int current = -1;
    float time = 0;
  };
  void Apply(Layer& l);
  std::vector<Layer> layers_;
};

}  // namespace qh
