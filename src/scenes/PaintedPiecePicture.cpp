/*
 * Runs the real painting scene in a private engine, lays the strokes straight onto its paint layer
 * and has the backend draw the result. All input is checked before the global project is replaced,
 * so a rejected call leaves that state alone. An accepted call overwrites the global profile and
 * painted texture and does not put them back. Failures are reported through the error text.
 */
#include "scenes/PaintedPiecePicture.h"

#include <cmath>
#include <memory>

#include "content/paint/PaintPatterns.h"
#include "content/wood/WoodPictures.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "painting/Painter.h"
#include "painting/PaintingMaterialGenerator.h"
#include "painting/PaintingSceneController.h"
#include "progress/GlobalSceneController.h"
#include "progress/WoodProfileRepresentation.h"
#include "scenes/PaintingScene.h"

namespace qh {

PaintedPiece RenderPaintedPiece(RenderBackend& backend, const WoodProfileRepresentation& project,
                                const std::vector<PaintStroke>& strokes, int width, int height) {
  PaintedPiece out;
  if (width <= 0 || height <= 0) {
    out.error = "the picture size must be positive";
    return out;
  }
  if (!FindWoodKind(project.MaterialNumber)) {
    out.error = "the project's material number " + std::to_string(project.MaterialNumber) + " is not one of 1 to " +
                std::to_string(kWoodMaterialCount);
    return out;
  }
  if (project.Points.size() < 2) {
    out.error = "the project has no profile to paint";
    return out;
  }
  for (const PaintStroke& s : strokes) {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected as well.
    if (!(s.u >= 0 && s.u <= 1)) {
      out.error = "a stroke's place along the piece must lie in 0 .. 1";
      return out;
    }
    // Checked for pattern strokes only, because the number is used as an index into the textures
    // further down; bands ignore it.
    if (s.kind == PaintStroke::Kind::Pattern && !paint::GeneratePattern(s.pattern)) {
      out.error = "there is no pattern " + std::to_string(s.pattern) + " (0 to " +
                  std::to_string(paint::PatternNames().size() - 1) + ")";
      return out;
    }
  }
  auto& global = GlobalSceneController::Get();
  // The scene builder reads the project from here, so it must be set before the scene is loaded.
  // It gets a copy, which leaves the caller's project untouched.
  global.CurrentWoodProfile = std::make_shared<WoodProfileRepresentation>(project);
  global.PaintedTexture = nullptr;
  Engine engine;
  engine.screen.width = width;
  engine.screen.height = height;
  RegisterPaintingScene(engine.scenes);
  engine.scenes.LoadScene(kPaintingScene);
  engine.scenes.ApplyPending();
  // One frame has to run before painting, since the generator's layer is expected to exist right
  // after it.
  engine.Frame(1.0f / 60.0f);
  Scene* scene = engine.scenes.GetSceneByName(kPaintingScene);
  auto* ctl = scene ? scene->FindObjectOfType<PaintingSceneController>(true) : nullptr;
  PaintingMaterialGenerator* gen = ctl ? ctl->PaintingMaterialGenerator : nullptr;
  if (!gen || !gen->DetailsAlbedoTexture) {
    out.error = "the painting scene made no paint layer";
    return out;
  }
  // Strokes go on in list order, so a later one is painted over an earlier one.
  for (const PaintStroke& s : strokes) {
    if (s.kind == PaintStroke::Kind::Band) {
      Rgba c = s.colour;
      // The painter's own alpha replaces the one in the stroke's colour; opacity comes from
      // repeating the line kStrokeFrames times.
      c.a = Painter::kBandAlpha;
      for (int i = 0; i < kStrokeFrames; ++i) gen->DrawHorizontalLine(s.u, Painter::kBandWidth, c);
    } else {
      gen->DrawBitmapRepeat(*paint::Patterns().textures[static_cast<size_t>(s.pattern)], s.u);
    }
  }
  // The view without the controls.
  if (SceneObject* canvas = scene->Find("PaintingCanvas")) canvas->SetActive(false);
  // Runs a frame with the strokes laid on and the controls hidden, before the backend draws.
  engine.Frame(1.0f / 60.0f);
  backend.RenderFrame(engine);
  out.picture = backend.ReadScreen();
  out.layer = gen->DetailsAlbedoTexture;
  // On a missing or wrongly sized picture the layer stays set, so test the picture or the error,
  // not the layer.
  if (!out.picture || out.picture->width() != width || out.picture->height() != height) {
    out.picture = nullptr;
    out.error = "the renderer gave no picture of " + std::to_string(width) + "x" + std::to_string(height);
  }
  return out;
}

}  // namespace qh
