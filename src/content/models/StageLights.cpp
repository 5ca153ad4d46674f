#include "content/models/StageLights.h"

#include "engine/gfx/Light.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace qh::models {

SceneObject* AddLightRig(Scene& scene, const char* name, const LightRig& rig, Transform* parent) {
  SceneObject* root = scene.CreateObject(name, parent);
  auto add = [&](const char* lamp, LightType type, Vec3 from, Rgba color, float intensity) {
    Light* l = scene.CreateObject(lamp, &root->transform)->AddComponent<Light>();
    l->type = type;
    l->ShineFrom(from);
    l->color = color;
    l->intensity = intensity;
    return l;
  };
  Light* key = add("KeyLight", LightType::Directional, rig.key.from, rig.key.color, rig.key.intensity);
  key->shadows = true;
  key->softShadows = rig.softShadows;
  add("FillLight", LightType::Directional, rig.fill.from, rig.fill.color, rig.fill.intensity);
  add("RimLight", LightType::Directional, rig.rim.from, rig.rim.color, rig.rim.intensity);
  add("AmbientLight", LightType::Ambient, rig.up, rig.sky, rig.ambient)->groundColor = rig.ground;
  return root;
}

const LightRig& StudioRig() {
  static const LightRig rig{{{-0.6f, 0.85f, -0.45f}, {1.0f, 0.94f, 0.85f}, 1.5f},
                            {{0.55f, -0.1f, -0.85f}, {0.85f, 0.9f, 1.0f}, 0.35f},
                            {{0.4f, 0.6f, 1.0f}, {1.0f, 0.95f, 0.85f}, 0.8f},
                            {0.64f, 0.59f, 0.52f},
                            {0.46f, 0.38f, 0.3f},
                            0.32f};
  return rig;
}

const LightRig& PaintingRig() {
  static const LightRig rig{{{-0.35f, 0.6f, -0.75f}, {1.0f, 0.98f, 0.95f}, 1.3f},
                            {{0.7f, 0.1f, -0.7f}, {0.95f, 0.97f, 1.0f}, 0.35f},
                            {{0.2f, 0.8f, 0.6f}, {1.0f, 1.0f, 1.0f}, 0.4f},
                            {0.62f, 0.62f, 0.62f},
                            {0.5f, 0.49f, 0.47f},
                            0.7f};
  return rig;
}

const LightRig& MenuRig() {
  static const LightRig rig{{{-0.5f, 0.8f, -0.45f}, {1.0f, 0.92f, 0.8f}, 1.3f},
                            {{0.8f, 0.25f, -0.5f}, {0.8f, 0.87f, 1.0f}, 0.4f},
                            {{0.4f, 0.5f, 1.0f}, {1.0f, 0.88f, 0.7f}, 0.9f},
                            {0.45f, 0.43f, 0.42f},
                            {0.3f, 0.22f, 0.15f},
                            0.55f};
  return rig;
}

const LightRig& SceneryRig(int nr) {
  // The finished piece's satin sheen follows the key, so the keys here are moderate and come
  // from the side, and the rooms' fill and ambient carry more of the light.
  static const LightRig rigs[] = {
      // The workshop bench: warm, from the window at the upper left.
      {{{-0.8f, 0.65f, -0.3f}, {1.0f, 0.9f, 0.76f}, 0.8f},
       {{0.8f, 0.2f, -0.5f}, {0.95f, 0.9f, 0.85f}, 0.35f},
       {{0.3f, 0.6f, 1.0f}, {1.0f, 0.9f, 0.75f}, 0.6f},
       {0.5f, 0.46f, 0.42f},
       {0.3f, 0.22f, 0.15f},
       0.5f},
      // The living room: the lamp's warm light from the left, a soft room.
      {{{-0.8f, 0.6f, -0.3f}, {1.0f, 0.86f, 0.68f}, 0.8f},
       {{0.8f, 0.2f, -0.5f}, {0.9f, 0.88f, 0.85f}, 0.35f},
       {{0.3f, 0.6f, 1.0f}, {1.0f, 0.85f, 0.65f}, 0.55f},
       {0.52f, 0.47f, 0.42f},
       {0.35f, 0.27f, 0.2f},
       0.55f},
      // The gallery plinth: a neutral spot from high on the left, a clean rim.
      {{{-0.5f, 1.0f, -0.15f}, {1.0f, 0.98f, 0.95f}, 1.0f},
       {{0.8f, 0.2f, -0.6f}, {0.9f, 0.93f, 1.0f}, 0.35f},
       {{0.3f, 0.4f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.7f},
       {0.55f, 0.56f, 0.58f},
       {0.35f, 0.34f, 0.33f},
       0.5f},
      // The garden table: a warm sun, a blue sky, green light from the grass.
      {{{-0.75f, 0.7f, -0.25f}, {1.0f, 0.94f, 0.82f}, 1.0f},
       {{0.7f, 0.3f, -0.6f}, {0.8f, 0.85f, 1.0f}, 0.35f},
       {{0.3f, 0.5f, 1.0f}, {1.0f, 0.95f, 0.85f}, 0.5f},
       {0.5f, 0.6f, 0.75f},
       {0.28f, 0.33f, 0.2f},
       0.6f},
  };
  constexpr int count = static_cast<int>(sizeof rigs / sizeof rigs[0]);
  return nr >= 0 && nr < count ? rigs[nr] : StudioRig();
}

}  // namespace qh::models
