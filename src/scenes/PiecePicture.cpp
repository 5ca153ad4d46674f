/*
 * Turns a project into a still image by building the showcase in a private engine, advancing it
 * one frame and drawing it twice through the given backend. The first drawing is the picture
 * returned; the second, a quarter of the size and limited to the piece's layer, only proves that
 * the piece is visible. Refusals come before any scene is built, and each failure returns null
 * with its reason in error.
 */
#include "scenes/PiecePicture.h"

#include <cstdlib>

#include "content/wood/WoodPictures.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "profile/WoodProfile.h"
#include "progress/WoodProfileRepresentation.h"
#include "scenes/PieceShowcase.h"

namespace qh {

// Sums the channel differences, so slight rounding of the clear colour is ignored: 2 off in each
// channel gives 6 and is not counted, 3+2+2 gives 7 and is.
int CountPiecePixels(const Texture& mask, Rgba32 clear) {
  int n = 0;
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) {
      Rgba32 p = mask.GetPixel32(x, y);
      if (std::abs(p.r - clear.r) + std::abs(p.g - clear.g) + std::abs(p.b - clear.b) > 6) ++n;
    }
  return n;
}

TexturePtr RenderPiecePicture(RenderBackend& backend, const WoodProfileRepresentation& project, int width, int height,
                              std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "the picture size must be positive";
    return nullptr;
  }
  if (!FindWoodKind(project.MaterialNumber)) {
    error = "the project's material number " + std::to_string(project.MaterialNumber) + " is not one of 1 to " +
            std::to_string(kWoodMaterialCount);
    return nullptr;
  }
  if (project.Points.size() < 2) {
    error = "the project has no profile to turn";
    return nullptr;
  }
  Engine engine;
  engine.screen.width = width;
  engine.screen.height = height;
  PieceShowcase show;
  engine.scenes.Register("Picture", [&](Scene& scene) { show = BuildPieceShowcase(scene, &project, 96); });
  engine.scenes.LoadScene("Picture");
  engine.scenes.ApplyPending();
  // Must follow the scene's build, since show holds null pointers until the registered builder has
  // run.
  show.piece->layer = kPiecePictureLayer;
  // The first frame starts the piece (mesh and material); the picture is drawn once, into a
  // target of its own, so the renderer gives it its full shadow filter whatever the device.
  engine.Frame(1.0f / 60.0f);
  Camera& cam = *show.camera;
  cam.targetTexture = std::make_shared<RenderTexture>(width, height);
  cam.targetTexture->antiAliasing = 4;
  backend.RenderCamera(engine, cam);
  // Held by its own pointer, because the camera's target is replaced below for the check.
  TexturePtr picture = cam.targetTexture->readback;
  if (!picture || picture->width() != width || picture->height() != height) {
    error = "the renderer gave no picture of " + std::to_string(width) + "x" + std::to_string(height);
    return nullptr;
  }
  // The piece alone, small: a renderer that drew nothing must not pass for a picture.
  cam.targetTexture = std::make_shared<RenderTexture>(std::max(1, width / 4), std::max(1, height / 4));
  cam.cullingMask = 1u << kPiecePictureLayer;
  backend.RenderCamera(engine, cam);
  const TexturePtr& mask = cam.targetTexture->readback;
  // Half a percent of the mask, at least one pixel: an 800x600 picture has a 200x150 mask and
  // needs 150.
  const int minPixels = std::max(1, cam.targetTexture->width * cam.targetTexture->height / 200);
  if (!mask || CountPiecePixels(*mask, Rgba32::From(cam.backgroundColor)) < minPixels) {
    error = std::string("the piece did not appear in the picture (renderer '") + backend.name() + "')";
    return nullptr;
  }
  return picture;
}

}  // namespace qh
