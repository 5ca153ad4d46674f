#pragma once
// The lights of the scenes other than the workshop: a key that casts the shadows, a fill, a rim
// and an ambient sky over a ground, each set tuned to its scene. Every scene that places lights
// is lit the same way (linear, tone mapped), so the look holds from scene to scene.
#include "engine/core/Color.h"
#include "engine/core/Vec.h"

namespace qh {
class Scene;
class SceneObject;
class Transform;
}  // namespace qh

namespace qh::models {

struct LightRig {
  struct Lamp {
    Vec3 from;  // towards the lamp
    Rgba color;
    float intensity;
  };
  Lamp key, fill, rim;
  Rgba sky, ground;  // the ambient light above and below `up`
  float ambient;
  Vec3 up{0, 1, 0};
  bool softShadows = false;  // the key's wide filter every frame (see Light::softShadows)
};

// Places the rig's four lights under one object named `name` (under parent when given: the
// lights shine only while it is active).
SceneObject* AddLightRig(Scene& scene, const char* name, const LightRig& rig, Transform* parent = nullptr);

// A studio around a piece seen from −z: a soft key from the upper left, a cool fill from the
// right, a rim from behind to part the piece from the sweep (the preview, the gallery).
const LightRig& StudioRig();
// Near-white lights over a bright room, so a colour on the piece looks like its swatch.
const LightRig& PaintingRig();
// The menu's lathe on its dark ground: a warm key, a little fill, a strong rim along its edges.
const LightRig& MenuRig();
// The light of the finished piece's scenery nr (its order in the sceneries' list); the studio's
// for a number without a set of its own.
const LightRig& SceneryRig(int nr);

}  // namespace qh::models
