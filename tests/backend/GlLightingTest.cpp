// The scene's lights as the shader applies them: sRGB colours lit in linear space, tone
// mapped and encoded, every light of the list counted.
#include <gtest/gtest.h>

#include <cmath>

#include "BackendFixture.h"
#include "engine/gfx/Light.h"

using namespace qh;

namespace {

// The renderer's filmic curve on scene values scaled by 0.6.
float Shown(float linear) {
  const float x = linear * 0.6f;
  return LinearToSrgb(std::fmin(1.0f, x * (2.51f * x + 0.03f) / (x * (2.43f * x + 0.59f) + 0.14f)));
}

Light* AddLight(qhtest::SceneFixture& f, const char* name, Vec3 from, float intensity) {
  Light* l = f.scene->CreateObject(name)->AddComponent<Light>();
  l->ShineFrom(from);
  l->intensity = intensity;
  return l;
}

}  // namespace

// A quad facing the camera with the key light behind it: only the extra lights reach its face.
TEST(GlLighting, ExtraLightsBrightenTheUnshadowedSideByTheLinearSum) {
  QH_EGL_OR_SKIP(egl);
  const float greys[] = {0.25f, 0.5f, 0.85f};
  for (float grey : greys) {
    SCOPED_TRACE(grey);
    qhtest::SceneFixture f;
    auto mat = qhtest::Flat({grey, grey, grey, 1}, ShaderKind::Standard);
    mat->SetFloat("_Glossiness", 0);
    f.AddMesh("quad", qhtest::Quad(1), mat);
    AddLight(f, "Key", {0, 0, 1}, 2)->shadows = true;  // from behind the quad
    TexturePtr dark = f.RenderToTarget(*egl, 16, 16);
    EXPECT_LE(dark->GetPixel32(8, 8).r, 2);

    Light* fill = AddLight(f, "Fill", {0, 0, -1}, 1.2f);
    TexturePtr one = f.RenderToTarget(*egl, 16, 16);
    const float want = Shown(SrgbToLinear(grey) * 1.2f) * 255;
    EXPECT_NEAR(one->GetPixel32(8, 8).r, want, 3);

    // Two lights of half the strength, one of them at 60 degrees with twice that: the same sum.
    fill->intensity = 0.6f;
    AddLight(f, "Rim", {0, std::sqrt(3.0f), -1}, 1.2f);
    TexturePtr two = f.RenderToTarget(*egl, 16, 16);
    EXPECT_NEAR(two->GetPixel32(8, 8).r, want, 3);
  }
}

// The ambient light comes from its own sky direction, not the world's y.
TEST(GlLighting, AmbientSkyFollowsTheLightsDirection) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f;
  f.AddMesh("quad", qhtest::Quad(1), qhtest::Flat({1, 1, 1, 1}, ShaderKind::Standard));
  Light* room = AddLight(f, "Room", {0, 0, -1}, 1);  // the sky on the camera's side
  room->type = LightType::Ambient;
  room->color = {0.5f, 0.5f, 0.5f, 1};
  room->groundColor = {0, 0, 0, 1};
  const int facingSky = f.RenderToTarget(*egl, 16, 16)->GetPixel32(8, 8).r;
  EXPECT_NEAR(facingSky, Shown(0.5f) * 255, 3);
  room->ShineFrom({0, 0, 1});  // now behind the quad: its face sees the black ground
  EXPECT_LE(f.RenderToTarget(*egl, 16, 16)->GetPixel32(8, 8).r, 2);
}
