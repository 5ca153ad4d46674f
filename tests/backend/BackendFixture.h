#pragma once
// Small scenes for the backend tests: a camera looking along +z at quads in front of it.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend/egl/EglRenderBackend.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

// Declares `var`, the offscreen backend, or skips the test where no EGL device exists.
#define QH_EGL_OR_SKIP(var)                                                         \
  std::string var##Error;                                                           \
  auto var = qh::EglRenderBackend::Create(var##Error);                              \
  if (!var) GTEST_SKIP() << "no EGL device for offscreen rendering: " << var##Error

namespace qhtest {

// A square of side 2·half in the plane z, facing a camera that looks along +z.
inline std::shared_ptr<qh::Mesh> Quad(float half, float z = 0) {
  auto m = std::make_shared<qh::Mesh>();
  m->SetVertices({{-half, -half, z}, {-half, half, z}, {half, half, z}, {half, -half, z}});
  m->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  m->SetTriangles({0, 1, 2, 2, 3, 0});
  m->RecalculateNormals();
  return m;
}

inline qh::MaterialPtr Flat(qh::Rgba c, qh::ShaderKind k = qh::ShaderKind::Unlit) {
  auto m = std::make_shared<qh::Material>(k);
  m->color = c;
  return m;
}

struct SceneFixture {
  qh::Engine engine;
  qh::Scene* scene;
  qh::Camera* camera;

  explicit SceneFixture(int w = 64, int h = 64) {
    engine.screen.width = w;
    engine.screen.height = h;
    engine.scenes.Register("t", [](qh::Scene&) {});
    engine.scenes.LoadScene("t");
    engine.scenes.ApplyPending();
    scene = engine.scenes.activeScene();
    camera = AddCamera("Main Camera", {0, 0, -10}, 0);
  }
  qh::Camera* AddCamera(const std::string& name, qh::Vec3 pos, float depth) {
    qh::SceneObject* o = scene->CreateObject(name);
    o->transform.SetPosition(pos);
    auto* c = o->AddComponent<qh::Camera>();
    c->depth = depth;
    c->fieldOfView = 30;
    c->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    return c;
  }
  qh::SceneObject* AddMesh(const std::string& name, std::shared_ptr<qh::Mesh> mesh, qh::MaterialPtr mat, int layer = 0) {
    qh::SceneObject* o = scene->CreateObject(name);
    o->layer = layer;
    o->AddComponent<qh::MeshFilter>()->mesh = std::move(mesh);
    o->AddComponent<qh::MeshRenderer>()->SetSharedMaterial(std::move(mat));
    return o;
  }
  // Renders the main camera into a new target of w x h and returns the read-back picture.
  qh::TexturePtr RenderToTarget(qh::RenderBackend& b, int w, int h, int aa = 1) {
    camera->targetTexture = std::make_shared<qh::RenderTexture>(w, h);
    camera->targetTexture->antiAliasing = aa;
    b.RenderCamera(engine, *camera);
    return camera->targetTexture->readback;
  }
};

// Channels within tolerance (8-bit steps).
inline ::testing::AssertionResult Near(qh::Rgba32 got, qh::Rgba32 want, int tol = 2) {
  auto d = [](uint8_t a, uint8_t b) { return a > b ? a - b : b - a; };
  if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol && d(got.a, want.a) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ", "
                                       << int(got.a) << ") want (" << int(want.r) << ", " << int(want.g) << ", "
                                       << int(want.b) << ", " << int(want.a) << ")";
}

}  // namespace qhtest
