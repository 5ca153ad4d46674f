// Offscreen renders through EGL: what the pixels of a frame show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BackendFixture.h"
#include "backend/gl/GlRenderer.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

using namespace qh;
using qhtest::Near;

namespace {
Rgba32 Bg() { return Rgba32::From({0.1f, 0.2f, 0.3f, 1}); }
}  // namespace

TEST(GlRender, UnlitQuadCoversTheCentreAndLeavesTheCornersClear) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f;
  f.AddMesh("quad", qhtest::Quad(1), qhtest::Flat({1, 0, 0, 1}));
  TexturePtr t = f.RenderToTarget(*egl, 64, 48);
  ASSERT_TRUE(t);
  ASSERT_EQ(t->width(), 64);
  ASSERT_EQ(t->height(), 48);
  EXPECT_TRUE(Near(t->GetPixel32(32, 24), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(t->GetPixel32(1, 1), Bg()));
  EXPECT_TRUE(Near(t->GetPixel32(62, 46), Bg()));
}

TEST(GlRender, TextureRowZeroIsTheBottomOfThePicture) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f;
  // Four blocks of 8 x 8 texels, so that filtering stays inside a block away from the centre.
  auto tex = std::make_shared<Texture>(16, 16);
  const Rgba32 quarter[2][2] = {{{255, 0, 0, 255}, {0, 0, 255, 255}}, {{0, 255, 0, 255}, {255, 255, 0, 255}}};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) tex->SetPixel32(x, y, quarter[x / 8][y / 8]);  // [right][top]
  auto mat = qhtest::Flat({1, 1, 1, 1});
  mat->mainTexture = tex;
  // Fill the view so that each quarter of the target shows one texel.
  f.AddMesh("quad", qhtest::Quad(4), mat);
  TexturePtr t = f.RenderToTarget(*egl, 64, 64);
  struct Case {
    int x, y;
    Rgba32 want;
  } cases[] = {{24, 24, {255, 0, 0, 255}}, {40, 24, {0, 255, 0, 255}}, {24, 40, {0, 0, 255, 255}}, {40, 40, {255, 255, 0, 255}}};
  for (const Case& c : cases) EXPECT_TRUE(Near(t->GetPixel32(c.x, c.y), c.want, 4)) << c.x << "," << c.y;
}

TEST(GlRender, BackFacesAreCulledAndCullingMaskHidesLayers) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f;
  SceneObject* o = f.AddMesh("quad", qhtest::Quad(1), qhtest::Flat({1, 0, 0, 1}), 3);
  TexturePtr t = f.RenderToTarget(*egl, 32, 32);
  EXPECT_TRUE(Near(t->GetPixel32(16, 16), {255, 0, 0, 255}));
  f.camera->cullingMask = ~(1u << 3);
  t = f.RenderToTarget(*egl, 32, 32);
  EXPECT_TRUE(Near(t->GetPixel32(16, 16), Bg()));
  f.camera->cullingMask = ~0u;
  o->transform.SetEulerAngles({0, 180, 0});  // seen from behind
  t = f.RenderToTarget(*egl, 32, 32);
  EXPECT_TRUE(Near(t->GetPixel32(16, 16), Bg()));
}

// A two-sided sheet (a shaving) seen from behind is drawn, lit as if its normal faced the
// viewer: as bright as the same sheet seen from the front.
TEST(GlRender, TwoSidedSheetsAreLitFromTheSideSeen) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f;
  f.scene->CreateObject("Key")->AddComponent<Light>()->ShineFrom({-0.3f, 0.4f, -1});
  SceneObject* o = f.AddMesh("sheet", qhtest::Quad(1), qhtest::Flat({0.8f, 0.6f, 0.4f, 1}, ShaderKind::Standard));
  const Rgba32 front = f.RenderToTarget(*egl, 32, 32)->GetPixel32(16, 16);
  EXPECT_FALSE(Near(front, Bg(), 10));
  o->transform.SetEulerAngles({0, 180, 0});  // seen from behind
  EXPECT_TRUE(Near(f.RenderToTarget(*egl, 32, 32)->GetPixel32(16, 16), Bg()));
  o->GetComponent<MeshFilter>()->mesh->SetTwoSided(true);
  EXPECT_TRUE(Near(f.RenderToTarget(*egl, 32, 32)->GetPixel32(16, 16), front, 3));
}

TEST(GlRender, CamerasDrawByDepthAndDepthClearKeepsTheColour) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f;
  f.AddMesh("red", qhtest::Quad(1), qhtest::Flat({1, 0, 0, 1}), 1);
  f.AddMesh("green", qhtest::Quad(0.5f, -1), qhtest::Flat({0, 1, 0, 1}), 2);
  f.camera->cullingMask = 1u << 1;
  f.camera->depth = 0;
  Camera* over = f.AddCamera("Over", {0, 0, -10}, 1);
  over->cullingMask = 1u << 2;
  over->clearFlags = CameraClear::Depth;
  // Both cameras draw into one shared target, the later one over the earlier.
  auto rt = std::make_shared<RenderTexture>(32, 32);
  f.camera->targetTexture = rt;
  over->targetTexture = rt;
  egl->RenderFrame(f.engine);
  ASSERT_TRUE(rt->readback);
  EXPECT_TRUE(Near(rt->readback->GetPixel32(16, 16), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(rt->readback->GetPixel32(16, 21), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(rt->readback->GetPixel32(1, 1), Bg()));
}

TEST(GlRender, SeeThroughMaterialBlendsOverWhatIsBehind) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f;
  f.camera->backgroundColor = {0, 0, 0, 1};
  f.AddMesh("back", qhtest::Quad(2, 1), qhtest::Flat({0, 0, 1, 1}));
  f.AddMesh("glass", qhtest::Quad(1, 0), qhtest::Flat({1, 0, 0, 0.5f}, ShaderKind::Sprite));
  TexturePtr t = f.RenderToTarget(*egl, 32, 32);
  EXPECT_TRUE(Near(t->GetPixel32(16, 16), {128, 0, 128, 255}, 3));
  // The lit see-through material shows both itself and what lies behind it.
  f.scene->Find("glass")->GetComponent<MeshRenderer>()->SetSharedMaterial(
      qhtest::Flat({1, 0, 0, 0.5f}, ShaderKind::Transparent));
  t = f.RenderToTarget(*egl, 32, 32);
  Rgba32 p = t->GetPixel32(16, 16);
  EXPECT_GT(p.r, 40);
  EXPECT_GT(p.b, 40);
  EXPECT_EQ(p.a, 255);
}

TEST(GlRender, LitMaterialShowsItsTextureAndGlossBrightensTheHighlight) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f;
  auto mat = qhtest::Flat({1, 1, 1, 1}, ShaderKind::Standard);
  auto tex = std::make_shared<Texture>(1, 1);
  tex->Fill({200, 120, 60, 255});
  mat->mainTexture = tex;
  mat->SetFloat("_Glossiness", 0);
  f.AddMesh("quad", qhtest::Quad(1), mat);
  TexturePtr matte = f.RenderToTarget(*egl, 32, 32);
  Rgba32 c = matte->GetPixel32(16, 16);
  EXPECT_GT(c.r, c.g);
  EXPECT_GT(c.g, c.b);
  EXPECT_GT(c.r, 60);
  // A detail map on the second channel paints over the albedo where it is opaque.
  auto paint = std::make_shared<Texture>(1, 1);
  paint->Fill({0, 0, 255, 255});
  mat->SetTexture("_DetailAlbedoMap", paint);
  TexturePtr painted = f.RenderToTarget(*egl, 32, 32);
  Rgba32 p = painted->GetPixel32(16, 16);
  EXPECT_GT(p.b, p.r);
  paint->Fill({0, 0, 255, 0});
  paint->Apply();
  TexturePtr clear = f.RenderToTarget(*egl, 32, 32);
  EXPECT_TRUE(Near(clear->GetPixel32(16, 16), c));
}

TEST(GlRender, MultiplyingDetailMapReadsTheSecondChannelAndUploadsOnlyTheAppliedColumns) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f;
  auto mesh = qhtest::Quad(1);
  mesh->SetUV2s({{1, 0}, {1, 1}, {0, 1}, {0, 0}});  // mirrored: detail column 0 lies on the right
  auto mat = qhtest::Flat({1, 1, 1, 1});
  auto main = std::make_shared<Texture>(1, 1);
  main->Fill({100, 100, 100, 255});
  mat->mainTexture = main;
  auto layer = std::make_shared<Texture>(16, 16, TextureFormat::ARGB32, false);
  layer->filterMode = TextureFilter::Point;
  layer->Fill({128, 128, 128, 255});
  mat->SetTexture("_DetailAlbedoMap", layer);
  mat->SetFloat("_UVSec", 1);
  mat->EnableKeyword("_DETAIL_MULX2");
  f.AddMesh("quad", mesh, mat);
  const int left = 11, right = 20, mid = 16;
  TexturePtr t = f.RenderToTarget(*egl, 32, 32);
  // Grey leaves the albedo as it is.
  EXPECT_TRUE(Near(t->GetPixel32(left, mid), {100, 100, 100, 255}, 3));
  EXPECT_TRUE(Near(t->GetPixel32(right, mid), {100, 100, 100, 255}, 3));
  // Paint the left half of the layer and a stray pixel on its right half; apply the left only.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) layer->SetPixel32(x, y, {255, 64, 128, 255});
  for (int y = 0; y < 16; ++y) layer->SetPixel32(12, y, {0, 0, 0, 255});
  layer->ApplyRegion(0, 0, 8, 16);
  t = f.RenderToTarget(*egl, 32, 32);
  EXPECT_TRUE(Near(t->GetPixel32(right, mid), {200, 50, 100, 255}, 4)) << "twice the detail's colour";
  // The quad spans columns 10 .. 21 of the target; its left half shows the layer's right half.
  for (int x = 10; x < mid; ++x) EXPECT_NEAR(t->GetPixel32(x, mid).r, 100, 3) << "unapplied pixels were sent, at " << x;
  // A full apply sends the rest.
  layer->Apply();
  t = f.RenderToTarget(*egl, 32, 32);
  int dark = 0;
  for (int x = 10; x < mid; ++x) dark += t->GetPixel32(x, mid).r < 20;
  EXPECT_GT(dark, 0);
}

TEST(GlRender, MultisamplingSmoothsEdges) {
  QH_EGL_OR_SKIP(egl);
  if (egl->renderer().info().maxSamples < 4) GTEST_SKIP() << "the driver offers no 4x multisampling";
  qhtest::SceneFixture f;
  f.camera->backgroundColor = {0, 0, 0, 1};
  SceneObject* o = f.AddMesh("quad", qhtest::Quad(1), qhtest::Flat({1, 1, 1, 1}));
  o->transform.SetEulerAngles({0, 0, 20});
  auto partial = [](const Texture& t) {
    int n = 0;
    for (auto p : t.pixels32()) n += p.r > 20 && p.r < 235;
    return n;
  };
  TexturePtr aliased = f.RenderToTarget(*egl, 64, 64, 1);
  EXPECT_EQ(partial(*aliased), 0);
  TexturePtr smooth = f.RenderToTarget(*egl, 64, 64, 4);
  EXPECT_GT(partial(*smooth), 20);
}

TEST(GlRender, ScreenFrameIsReadableAndMeshChangesAreUploaded) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f(40, 20);
  UseRenderBackend(f.engine, egl);
  SceneObject* o = f.AddMesh("quad", qhtest::Quad(1), qhtest::Flat({1, 0, 0, 1}));
  f.engine.Frame(1.0f / 60);
  TexturePtr s = egl->ReadScreen();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->width(), 40);
  EXPECT_EQ(s->height(), 20);
  EXPECT_TRUE(Near(s->GetPixel32(20, 10), {255, 0, 0, 255}));
  // Move the quad off the centre by rewriting the mesh in place.
  auto mesh = o->GetComponent<MeshFilter>()->mesh;
  std::vector<Vec3> v = mesh->vertices;
  for (Vec3& p : v) p.x += 5;
  mesh->SetVertices(v);
  f.engine.Frame(1.0f / 60);
  EXPECT_TRUE(Near(egl->ReadScreen()->GetPixel32(20, 10), Bg()));
  // Meshes that are gone release their GL objects.
  EXPECT_EQ(egl->renderer().cachedMeshes(), 1u);
  mesh.reset();
  f.scene->Destroy(o);
  f.engine.Frame(1.0f / 60);
  f.engine.Frame(1.0f / 60);
  EXPECT_EQ(egl->renderer().cachedMeshes(), 0u);
}

TEST(GlRender, WidgetsSpritesAndParticlesAreDrawn) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f(64, 64);
  UseRenderBackend(f.engine, egl);
  // A sprite on the left, a particle cloud on the right, a widget over the top edge.
  auto tex = std::make_shared<Texture>(10, 10, TextureFormat::ARGB32);
  tex->Fill({0, 255, 0, 255});  // colour calls convert into the ARGB cells
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = tex;
  sprite->rect = {0, 0, 10, 10};
  sprite->pixelsPerUnit = 10;
  SceneObject* so = f.scene->CreateObject("sprite");
  so->transform.SetPosition({-1.3f, 0, 0});
  auto* sr = so->AddComponent<SpriteRenderer>();
  sr->sprite = sprite;
  sr->color = {1, 1, 1, 1};

  SceneObject* po = f.scene->CreateObject("chips");
  po->transform.SetPosition({1.3f, 0, 0});
  auto* pe = po->AddComponent<ParticleEmitter>();
  pe->material = qhtest::Flat({0, 0, 1, 1}, ShaderKind::Sprite);
  // A cube covers the emitter's point however the particle is turned.
  auto cube = std::make_shared<Mesh>();
  cube->SetVertices({{-.5f, -.5f, -.5f}, {-.5f, .5f, -.5f}, {.5f, .5f, -.5f}, {.5f, -.5f, -.5f},
                     {-.5f, -.5f, .5f}, {-.5f, .5f, .5f}, {.5f, .5f, .5f}, {.5f, -.5f, .5f}});
  cube->SetTriangles({0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4, 0, 1, 5, 5, 4, 0, 3, 2, 6, 6, 7, 3, 1, 2, 6, 6, 5, 1, 0, 3, 7, 7, 4, 0});
  pe->particleMesh = cube;
  pe->shape.type = ParticleShapeType::Box;
  pe->shape.scale = {0, 0, 0};
  pe->startSize = {1.5f, 1.5f};
  pe->startSpeed = {0, 0};
  pe->gravity = {0, 0, 0};
  pe->Emit(1);

  Canvas* canvas = CreateCanvas(*f.scene, "Canvas", {64, 64});
  RectTransform* bar = CreateWidget(*f.scene, "Bar", canvas->sceneObject(), {0, 1}, {1, 1}, {0, -4}, {0, 8});
  bar->sceneObject()->AddComponent<Image>()->color = {1, 1, 0, 1};

  f.engine.Frame(1.0f / 60);
  TexturePtr s = egl->ReadScreen();
  ASSERT_TRUE(s);
  EXPECT_TRUE(Near(s->GetPixel32(16, 32), {0, 255, 0, 255}, 3));
  Rgba32 chip = s->GetPixel32(48, 32);
  EXPECT_TRUE(Near(chip, {0, 0, 255, 255}, 3));
  EXPECT_TRUE(Near(s->GetPixel32(32, 62), {255, 255, 0, 255}));
  EXPECT_TRUE(Near(s->GetPixel32(32, 40), Bg()));
  EXPECT_EQ(egl->renderer().glErrorCount(), 0);
}

TEST(GlRender, DisabledCameraDrawsOnlyWhenAskedAndUpdatesItsPictureInPlace) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f(32, 32);
  UseRenderBackend(f.engine, egl);
  Camera* shot = f.AddCamera("Shot", {0, 0, -10}, -5);
  shot->enabled = false;
  shot->targetTexture = std::make_shared<RenderTexture>(16, 16);
  f.AddMesh("quad", qhtest::Quad(1), qhtest::Flat({1, 0, 0, 1}));
  f.engine.Frame(1.0f / 60);
  EXPECT_FALSE(shot->targetTexture->readback);
  shot->Render();
  f.engine.Frame(1.0f / 60);
  TexturePtr first = shot->targetTexture->readback;
  ASSERT_TRUE(first);
  EXPECT_EQ(shot->renderRequests, 0);
  EXPECT_TRUE(Near(first->GetPixel32(8, 8), {255, 0, 0, 255}));
  shot->backgroundColor = {1, 1, 1, 1};
  shot->Render();
  f.engine.Frame(1.0f / 60);
  EXPECT_EQ(shot->targetTexture->readback, first);
  EXPECT_TRUE(Near(first->GetPixel32(0, 0), {255, 255, 255, 255}));
}

TEST(GlRender, TextIsDrawnFromTheFontAtlas) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f(200, 60);
  f.camera->backgroundColor = {0, 0, 0, 1};
  UseRenderBackend(f.engine, egl);
  Canvas* canvas = CreateCanvas(*f.scene, "Canvas", {200, 60});
  RectTransform* box = CreateStretched(*f.scene, "Label", canvas->sceneObject());
  auto* text = box->sceneObject()->AddComponent<Text>();
  text->text = "Quernhollow";
  text->fontSize = 30;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = {1, 1, 1, 1};
  f.engine.Frame(1.0f / 60);
  TexturePtr s = egl->ReadScreen();
  ASSERT_TRUE(s);
  int ink = 0, partial = 0, columns = 0;
  for (int x = 0; x < 200; ++x) {
    bool any = false;
    for (int y = 0; y < 60; ++y) {
      uint8_t v = s->GetPixel32(x, y).r;
      ink += v > 200;
      partial += v > 30 && v <= 200;
      any = any || v > 128;
    }
    columns += any;
  }
  // Glyphs: solid strokes with smooth edges, spread over most of the width, gaps between letters.
  EXPECT_GT(ink, 300);
  EXPECT_GT(partial, 50);
  EXPECT_GT(columns, 80);
  EXPECT_LT(columns, 190);
}

TEST(GlRender, OpaqueShadersIgnoreAlphaSoPicturesStayOpaque) {
  QH_EGL_OR_SKIP(egl);
  auto tex = std::make_shared<Texture>(1, 1);
  tex->Fill({255, 0, 0, 0});
  for (ShaderKind k : {ShaderKind::Unlit, ShaderKind::Standard}) {
    qhtest::SceneFixture f;
    auto mat = qhtest::Flat({1, 1, 1, 0.3f}, k);
    mat->mainTexture = tex;
    f.AddMesh("quad", qhtest::Quad(1), mat);
    TexturePtr t = f.RenderToTarget(*egl, 32, 32);
    Rgba32 p = t->GetPixel32(16, 16);
    EXPECT_EQ(p.a, 255);
    EXPECT_GT(p.r, 60);
    EXPECT_LT(p.b, 60);
  }
}

TEST(GlRender, KeyLightCastsShadowsFromRenderersThatCastThem) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f;
  // A wall behind a small card: the light comes from the upper left, on the camera's side,
  // so the card's shadow falls to its lower right on the wall.
  f.AddMesh("wall", qhtest::Quad(3, 0.5f), qhtest::Flat({1, 1, 1, 1}, ShaderKind::Standard));
  SceneObject* card = f.AddMesh("card", qhtest::Quad(0.3f, 0), qhtest::Flat({1, 1, 1, 1}, ShaderKind::Standard));
  auto lum = [](Rgba32 p) { return p.r + p.g + p.b; };
  TexturePtr t = f.RenderToTarget(*egl, 64, 64);
  const int shadowed = lum(t->GetPixel32(37, 24)), lit = lum(t->GetPixel32(27, 40));
  EXPECT_LT(shadowed, lit * 0.8) << shadowed << " vs " << lit;
  card->GetComponent<MeshRenderer>()->castShadows = false;
  t = f.RenderToTarget(*egl, 64, 64);
  EXPECT_NEAR(lum(t->GetPixel32(37, 24)), lum(t->GetPixel32(27, 40)), 12);
  card->GetComponent<MeshRenderer>()->castShadows = true;
  egl->renderer().shadowsEnabled = false;
  t = f.RenderToTarget(*egl, 64, 64);
  EXPECT_NEAR(lum(t->GetPixel32(37, 24)), lum(t->GetPixel32(27, 40)), 12);
}

// A closed mesh casts only from the faces turned to the light (the others lie behind them);
// an open one from both sides. A card's shadow on the wall, by which way the card faces and
// whether its mesh says it is closed; a card of two faces back to back is closed and casts
// the same shadow either way.
TEST(GlRender, ClosedMeshesCastFromTheFacesTurnedToTheLight) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f;
  f.AddMesh("wall", qhtest::Quad(3, 0.5f), qhtest::Flat({1, 1, 1, 1}, ShaderKind::Standard))
      ->GetComponent<MeshRenderer>()
      ->castShadows = false;
  SceneObject* card = f.AddMesh("card", qhtest::Quad(0.3f, 0), qhtest::Flat({1, 1, 1, 1}, ShaderKind::Standard));
  std::shared_ptr<Mesh> mesh = card->GetComponent<MeshFilter>()->mesh;
  auto lum = [](Rgba32 p) { return p.r + p.g + p.b; };
  auto shaded = [&] {
    const TexturePtr t = f.RenderToTarget(*egl, 64, 64);
    return lum(t->GetPixel32(37, 24)) < 0.8 * lum(t->GetPixel32(27, 40));
  };
  const std::vector<int> towards{0, 1, 2, 2, 3, 0}, away{0, 2, 1, 2, 0, 3};
  struct Case {
    const char* what;
    std::vector<int> tris;
    bool closed, casts;
  } cases[] = {
      {"turned to the light, open", towards, false, true},
      {"turned to the light, said closed", towards, true, true},
      {"turned away, open", away, false, true},
      {"turned away, said closed", away, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mesh->SetTriangles(c.tris);
    mesh->SetClosed(c.closed);
    EXPECT_EQ(shaded(), c.casts);
  }
  std::vector<int> both = towards;
  both.insert(both.end(), away.begin(), away.end());
  mesh->SetTriangles(both);
  mesh->SetClosed(false);
  const TexturePtr open = f.RenderToTarget(*egl, 64, 64);
  mesh->SetClosed(true);
  EXPECT_EQ(f.RenderToTarget(*egl, 64, 64)->pixels32(), open->pixels32());
}

// A key that asks for soft shadows gets the wide filter in every frame, not only in pictures
// drawn once: the edge of the card's shadow on the wall spreads over several pixels where the
// device's own single tap leaves a hard one.
TEST(GlRender, SoftKeyLightSoftensTheLiveShadowsEdge) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f(512, 512);
  UseRenderBackend(f.engine, egl);
  egl->renderer().quality.samples = 1;
  egl->renderer().quality.renderScale = 1;
  egl->renderer().quality.shadowTaps = 1;
  // Close up and many pixels, so that the map's texels cover pixels.
  f.camera->transform().SetPosition({0, 0, -2});
  f.AddMesh("wall", qhtest::Quad(2, 0.3f), qhtest::Flat({1, 1, 1, 1}, ShaderKind::Standard))
      ->GetComponent<MeshRenderer>()
      ->castShadows = false;
  f.AddMesh("card", qhtest::Quad(0.2f, 0), qhtest::Flat({1, 1, 1, 1}, ShaderKind::Standard));
  Light* key = f.scene->CreateObject("Key")->AddComponent<Light>();
  key->ShineFrom({-0.45f, 0.75f, -0.55f});
  key->shadows = true;
  // Pixels along rows through the shadow's right edge that are neither lit nor shadowed.
  auto penumbra = [&] {
    f.engine.Frame(1.0f / 60);
    TexturePtr s = egl->ReadScreen();
    EXPECT_TRUE(s);
    if (!s) return 0;
    int between = 0;
    for (int y = 48; y < 150; y += 16) {
      int lo = 999, hi = 0;
      std::vector<int> row;
      for (int x = 256; x < 512; ++x) {
        const int v = s->GetPixel32(x, y).g;
        row.push_back(v);
        lo = std::min(lo, v), hi = std::max(hi, v);
      }
      EXPECT_GT(hi - lo, 40) << "no shadow edge on row " << y;
      for (int v : row) between += v > lo + (hi - lo) / 8 && v < hi - (hi - lo) / 8;
    }
    return between;
  };
  const int hard = penumbra();
  key->softShadows = true;
  const int soft = penumbra();
  EXPECT_GT(soft, 2 * hard + 4) << hard << " then " << soft;
  EXPECT_EQ(egl->renderer().glErrorCount(), 0);
}

TEST(GlRender, SceneIsDrawnAtTheRenderScaleAndWidgetsAtTheScreensSize) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f(64, 48);
  UseRenderBackend(f.engine, egl);
  egl->renderer().quality.renderScale = 0.5f;
  egl->renderer().quality.samples = 1;
  f.AddMesh("quad", qhtest::Quad(1), qhtest::Flat({1, 0, 0, 1}));
  Canvas* canvas = CreateCanvas(*f.scene, "Canvas", {64, 48}, 1, 1);
  RectTransform* r = CreateWidget(*f.scene, "Box", canvas->sceneObject(), {0, 0}, {0, 0}, {0, 0}, {3, 3});
  r->pivot = {0, 0};
  r->sceneObject()->AddComponent<Image>()->color = {0, 1, 0, 1};
  f.engine.Frame(1.0f / 60);
  EXPECT_EQ(egl->renderer().sceneWidth(), 32);
  EXPECT_EQ(egl->renderer().sceneHeight(), 24);
  TexturePtr s = egl->ReadScreen();
  ASSERT_TRUE(s);
  ASSERT_EQ(s->width(), 64);
  EXPECT_TRUE(Near(s->GetPixel32(32, 24), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(s->GetPixel32(2, 46), Bg()));
  // A widget three pixels wide keeps its sharp edge: it is drawn at the screen's resolution.
  EXPECT_TRUE(Near(s->GetPixel32(2, 1), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(s->GetPixel32(3, 1), Bg(), 3));
  // Back at full scale the scene target follows.
  egl->renderer().quality.renderScale = 1;
  f.engine.Frame(1.0f / 60);
  EXPECT_EQ(egl->renderer().sceneWidth(), 64);
}

TEST(GlRender, ShadowMapCoversItsCastersAtAFixedTexelSize) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f(1024, 1024);  // pixels finer than the fixed texel
  UseRenderBackend(f.engine, egl);
  gl::GlRenderer& gl = egl->renderer();
  gl.quality.renderScale = 1;
  gl.quality.shadowSize = 2048;
  SceneObject* wall = f.AddMesh("wall", qhtest::Quad(3, 0.5f), qhtest::Flat({1, 1, 1, 1}, ShaderKind::Standard));
  wall->GetComponent<MeshRenderer>()->castShadows = false;
  SceneObject* card = f.AddMesh("card", qhtest::Quad(0.3f, 0), qhtest::Flat({1, 1, 1, 1}, ShaderKind::Standard));
  f.engine.Frame(1.0f / 60);
  const int w0 = gl.lastShadowWidth(), h0 = gl.lastShadowHeight();
  EXPECT_GT(w0, 0);
  EXPECT_GT(h0, 0);
  // Eight times larger: eight times the texels each way, each texel as large as before.
  card->transform.SetLocalScale({8, 8, 1});
  f.engine.Frame(1.0f / 60);
  EXPECT_NEAR(gl.lastShadowWidth(), 8 * w0, 8 * 16);
  EXPECT_NEAR(gl.lastShadowHeight(), 8 * h0, 8 * 16);
  const int squareArea = gl.lastShadowWidth() * gl.lastShadowHeight();
  // A long thin caster gets a long thin map, not a square one.
  card->transform.SetLocalScale({8, 1, 1});
  f.engine.Frame(1.0f / 60);
  EXPECT_LT(gl.lastShadowWidth() * gl.lastShadowHeight(), squareArea / 2);
  // Past the largest map the texels grow instead.
  card->transform.SetLocalScale({8, 8, 1});
  gl.quality.shadowSize = 512;
  f.engine.Frame(1.0f / 60);
  EXPECT_EQ(gl.lastShadowSize(), 512);
  // Nothing casts: no map at all.
  card->GetComponent<MeshRenderer>()->castShadows = false;
  f.engine.Frame(1.0f / 60);
  EXPECT_EQ(gl.lastShadowSize(), 0);
}

// A frame's texel is no finer than its pixels where the casters stand: twice the pixels, twice
// the texels each way, down to the fixed texel; the card's shadow stays where it was.
TEST(GlRender, FramesShadowTexelIsNoFinerThanItsPixels) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f;
  UseRenderBackend(f.engine, egl);
  gl::GlRenderer& gl = egl->renderer();
  gl.quality.renderScale = 1;
  gl.quality.samples = 1;
  gl.quality.shadowSize = 2048;
  f.AddMesh("wall", qhtest::Quad(3, 0.5f), qhtest::Flat({1, 1, 1, 1}, ShaderKind::Standard))
      ->GetComponent<MeshRenderer>()
      ->castShadows = false;
  SceneObject* card = f.AddMesh("card", qhtest::Quad(0.3f, 0), qhtest::Flat({1, 1, 1, 1}, ShaderKind::Standard));
  card->transform.SetLocalScale({4, 4, 1});
  auto region = [&](int rows) {
    f.engine.screen.width = f.engine.screen.height = rows;
    f.engine.Frame(1.0f / 60);
    return gl.lastShadowWidth();
  };
  // The card stands 10 from the camera (a 30 degree view): a pixel of a 128-row picture is
  // about 0.042 there, of a 512-row one 0.0105, of a 1024-row one 0.005 (under the fixed 0.008).
  const int w128 = region(128), w256 = region(256), w512 = region(512), w1024 = region(1024);
  EXPECT_NEAR(w256, 2 * w128, 16);
  EXPECT_NEAR(w512, 2 * w256, 16);
  EXPECT_LT(w512, w1024);
  // A picture rendered once has the fixed texel whatever its size, as has the large frame.
  f.RenderToTarget(*egl, 64, 64);
  EXPECT_EQ(gl.lastShadowWidth(), w1024);
  f.camera->targetTexture = nullptr;
  card->transform.SetPosition({0, 0, 10});  // twice as far: pixels twice as large there
  EXPECT_NEAR(region(256), w128, 16);
}

// The frame's map is drawn into a corner of its texture, the size of what casts: the shadow
// must fall where it falls in a picture rendered once with the whole large map, and a smaller
// map must not show what a larger one held the frame before.
TEST(GlRender, FramesShadowFallsWhereAOneOffPicturesDoes) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f;
  UseRenderBackend(f.engine, egl);
  gl::GlRenderer& gl = egl->renderer();
  gl.quality.renderScale = 1;
  gl.quality.samples = 1;
  gl.quality.shadowSize = 1024;
  gl.quality.shadowTaps = 1;
  f.AddMesh("wall", qhtest::Quad(3, 0.5f), qhtest::Flat({1, 1, 1, 1}, ShaderKind::Standard))
      ->GetComponent<MeshRenderer>()
      ->castShadows = false;
  SceneObject* card = f.AddMesh("card", qhtest::Quad(0.3f, 0), qhtest::Flat({1, 1, 1, 1}, ShaderKind::Standard));
  auto lum = [](Rgba32 p) { return p.r + p.g + p.b; };
  auto classes = [&](const TexturePtr& t) {
    std::string out;
    for (int y = 0; y < 64; y += 2) {
      for (int x = 0; x < 64; x += 2) out += lum(t->GetPixel32(x, y)) < 400 ? '#' : '.';
      out += '\n';
    }
    return out;
  };
  card->transform.SetLocalScale({2.5f, 0.5f, 1});  // a map of the same texture, wider
  f.engine.Frame(1.0f / 60);
  card->transform.SetLocalScale({1, 1, 1});
  f.engine.Frame(1.0f / 60);
  TexturePtr frame = egl->ReadScreen();
  ASSERT_TRUE(frame);
  TexturePtr picture = f.RenderToTarget(*egl, 64, 64);
  const std::string a = classes(frame), b = classes(picture);
  int differing = 0;
  for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
  // The card's shadow is a small patch to its lower right (every other pixel sampled).
  const auto shadowed = std::count(a.begin(), a.end(), '#');
  EXPECT_GE(shadowed, 6) << a;
  EXPECT_LE(shadowed, 16) << a;
  EXPECT_LE(differing, 2) << "frame:\n" << a << "picture:\n" << b;
}

// The frame's map is drawn again only when a caster's mesh or place or the light changes; a
// kept map still shadows as the drawn one did.
TEST(GlRender, ShadowMapIsKeptWhileNothingThatCastsChanges) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f;
  UseRenderBackend(f.engine, egl);
  gl::GlRenderer& gl = egl->renderer();
  gl.quality.renderScale = 1;
  gl.quality.samples = 1;
  Light* key = f.scene->CreateObject("Key")->AddComponent<Light>();
  key->ShineFrom({-1, 1, -1});
  key->shadows = true;
  f.AddMesh("wall", qhtest::Quad(3, 0.5f), qhtest::Flat({1, 1, 1, 1}, ShaderKind::Standard))
      ->GetComponent<MeshRenderer>()
      ->castShadows = false;
  SceneObject* card = f.AddMesh("card", qhtest::Quad(0.3f, 0), qhtest::Flat({1, 1, 1, 1}, ShaderKind::Standard));
  auto frame = [&] {
    f.engine.Frame(1.0f / 60);
    return gl.lastFrame().shadowDraws;
  };
  auto same = [](const TexturePtr& a, const TexturePtr& b) { return a->pixels32() == b->pixels32(); };
  EXPECT_GT(frame(), 0);
  const TexturePtr drawn = egl->ReadScreen();
  EXPECT_EQ(frame(), 0);
  EXPECT_TRUE(same(egl->ReadScreen(), drawn));
  card->transform.SetPosition({0.4f, 0, 0});
  EXPECT_GT(frame(), 0);
  const TexturePtr moved = egl->ReadScreen();
  EXPECT_FALSE(same(moved, drawn));
  EXPECT_EQ(frame(), 0);
  EXPECT_TRUE(same(egl->ReadScreen(), moved));
  // The same mesh object within the same bounds, half of it gone: only its upload tells.
  card->GetComponent<MeshFilter>()->mesh->SetTriangles({0, 1, 2});
  EXPECT_GT(frame(), 0);
  EXPECT_FALSE(same(egl->ReadScreen(), moved));
  EXPECT_EQ(frame(), 0);
  key->ShineFrom({1, 1, -1});
  EXPECT_GT(frame(), 0);
  EXPECT_EQ(frame(), 0);
}

// A screen-size picture on a quad that fills the view (the backdrop) is copied instead of
// drawn, by a blit or (where blits are unreliable) by a quad of its own: the frame must look
// exactly as if the quad had been drawn, with the live objects over it.
TEST(GlRender, BackdropPictureLooksTheSameCopiedAsDrawn) {
  QH_EGL_OR_SKIP(egl);
  for (const auto& [scale, drawnCopies] : {std::pair{1.0f, false}, {0.5f, false}, {1.0f, true}, {0.8f, true}}) {
    SCOPED_TRACE(testing::Message() << "scale " << scale << (drawnCopies ? ", copy drawn" : ", copy blitted"));
    qhtest::SceneFixture f(64, 48);
    UseRenderBackend(f.engine, egl);
    egl->renderer().quality.renderScale = scale;
    egl->renderer().quality.samples = 1;
    egl->renderer().quality.drawnCopies = drawnCopies;
    f.camera->cullingMask = ~(1u << 8);
    Camera* shot = f.AddCamera("Backdrop", {0, 0, -10}, 1);
    shot->cullingMask = 1u << 8;
    shot->enabled = false;
    shot->targetTexture = std::make_shared<RenderTexture>(64, 48);
    // The picture: a green square off the centre, on the camera's colour.
    SceneObject* green = f.AddMesh("green", qhtest::Quad(0.6f), qhtest::Flat({0, 1, 0, 1}), 8);
    green->transform.SetPosition({1.2f, 0.4f, 0});
    shot->Render();
    f.engine.Frame(1.0f / 60);
    ASSERT_TRUE(shot->targetTexture->readback);
    // The quad that shows it, fitted to the main camera's view at depth 15, and a live red
    // square in front.
    const float half = 15 * std::tan(15 * Mathf::Deg2Rad);
    auto quad = std::make_shared<Mesh>();
    quad->SetVertices({{-half * 64 / 48, -half, 5}, {-half * 64 / 48, half, 5}, {half * 64 / 48, half, 5}, {half * 64 / 48, -half, 5}});
    quad->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    quad->SetTriangles({0, 1, 2, 0, 2, 3});
    auto shown = qhtest::Flat({1, 1, 1, 1});
    shown->mainTexture = shot->targetTexture->readback;
    f.AddMesh("backdrop", quad, shown);
    f.AddMesh("red", qhtest::Quad(0.3f, -1), qhtest::Flat({1, 0, 0, 1}));
    f.engine.Frame(1.0f / 60);
    TexturePtr copied = egl->ReadScreen();
    EXPECT_EQ(egl->renderer().lastFrame().backdropCopies, 1);
    // A faint tint makes it an ordinary picture, drawn as a quad.
    shown->color = {0.998f, 0.998f, 0.998f, 1};
    f.engine.Frame(1.0f / 60);
    TexturePtr drawn = egl->ReadScreen();
    EXPECT_EQ(egl->renderer().lastFrame().backdropCopies, 0);
    ASSERT_TRUE(copied && drawn);
    int differing = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x)
        if (!Near(copied->GetPixel32(x, y), drawn->GetPixel32(x, y), 3)) ++differing;
    EXPECT_LE(differing, 64 * 48 / 100);
    EXPECT_TRUE(Near(copied->GetPixel32(32, 24), {255, 0, 0, 255}));
    const int gx = static_cast<int>(32 + 1.2f / (10 * std::tan(15 * Mathf::Deg2Rad)) * 24);
    const int gy = static_cast<int>(24 + 0.4f / (10 * std::tan(15 * Mathf::Deg2Rad)) * 24);
    EXPECT_TRUE(Near(copied->GetPixel32(gx, gy), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(copied->GetPixel32(2, 2), Bg()));
  }
}

// Widgets drawn at about their picture's size or larger are sampled without mips: the picture
// must be the one mip sampling gives, for pictures drawn smaller and larger, clamped and
// repeated, stretched in nine slices and overlapping.
TEST(GlRender, WidgetsSampledWithoutMipsLookAsWithMips) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f(320, 200);
  f.camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
  UseRenderBackend(f.engine, egl);
  Canvas* canvas = CreateCanvas(*f.scene, "Canvas", {320, 200}, 1, 1);
  Random rng(7);
  std::vector<TexturePtr> pictures;
  for (int i = 0; i < 6; ++i) {
    const int w = 8 << (i % 4), h = 8 << ((i + 1) % 4);
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        t->SetPixel32(x, y, {static_cast<uint8_t>(rng.Range(0, 256)), static_cast<uint8_t>(x * 255 / w),
                             static_cast<uint8_t>(y * 255 / h), static_cast<uint8_t>(rng.Range(128, 256))});
    t->wrapMode = i % 2 ? TextureWrap::Repeat : TextureWrap::Clamp;
    t->Apply();
    pictures.push_back(t);
  }
  for (int i = 0; i < 40; ++i) {
    // From a fifth of a picture's size up to several times it, anywhere, often over another.
    const Vec2 size{rng.Range(4.0f, 150.0f), rng.Range(4.0f, 120.0f)};
    RectTransform* r = CreateWidget(*f.scene, "W", canvas->sceneObject(), {0, 0}, {0, 0},
                                    {rng.Range(0.0f, 320.0f), rng.Range(0.0f, 200.0f)}, size);
    auto* img = r->sceneObject()->AddComponent<Image>();
    img->texture = pictures[static_cast<size_t>(i) % pictures.size()];
    img->color = {1, 1, 1, rng.Range(0.5f, 1.0f)};
    if (i % 3 == 0) {
      img->type = ImageType::Sliced;
      img->border = {3, 3, 3, 3};
    }
  }
  gl::GlRenderer& gl = egl->renderer();
  f.engine.Frame(1.0f / 60);
  TexturePtr fast = egl->ReadScreen();
  const gl::GlRenderer::FrameCounters counted = gl.lastFrame();
  gl.widgetsFullLevelWithoutMips = false;
  f.engine.Frame(1.0f / 60);
  TexturePtr mips = egl->ReadScreen();
  gl.widgetsFullLevelWithoutMips = true;
  ASSERT_TRUE(fast && mips);
  EXPECT_GT(counted.widgetFullLevelDraws, 0) << "no widget took the faster sampling";
  EXPECT_EQ(gl.lastFrame().widgetFullLevelDraws, 0);
  int differ = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) differ += !(fast->GetPixel32(x, y) == mips->GetPixel32(x, y));
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(gl.glErrorCount(), 0);
}
