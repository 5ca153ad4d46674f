#include "lathe/ToolSoundPlacement.h"

#include <algorithm>
#include <cmath>

#include "control/MoveToolByMouse.h"
#include "cutting/Tool.h"
#include "engine/audio/AudioSource.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/Engine.h"

namespace qh {

float ToolSoundPlacement::Bite(float speed, float contactSpan) {
  if (!(speed > 0) || !(contactSpan >= 0)) return 0;
  return std::clamp(speed * (contactSpan + 0.05f) * 16.0f, 0.0f, 1.0f);
}

void ToolSoundPlacement::Update() {
  if (!source || !tool) return;
  // The paper's hiss or the chisel's cut; a change waits until the sound is silent.
  const AudioClipPtr& want = tool->ToolTypeSelect == ToolTypeEnum::Sandpaper && sandingClip ? sandingClip : cuttingClip;
  if (want && source->clip != want && !source->isPlaying()) source->clip = want;
  if (camera && engine().screen.width > 0) {
    const Vec3 s = camera->WorldToScreenPoint(tool->transform().position());
    const float across = s.x / static_cast<float>(engine().screen.width) * 2 - 1;
    source->panStereo = std::clamp(across, -1.0f, 1.0f) * panWidth;
  }
  float target = 0;
  if (motion && !motion->cuttingPoints.empty() && time().deltaTime > 0) {
    float lo = motion->cuttingPoints[0].x, hi = lo;
    for (Vec2 p : motion->cuttingPoints) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
    target = Bite(motion->Diff.magnitude() / time().deltaTime, hi - lo);
  }
  // Eased over a few frames, so that the sound swells and fades instead of stepping.
  bite_ += (target - bite_) * std::min(1.0f, time().deltaTime * 12);
  source->volume = 0.3f + 0.6f * bite_;
  source->pitch = 0.9f + 0.25f * bite_;
}

}  // namespace qh
