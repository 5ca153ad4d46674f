/*
 * Takes the backdrop camera's picture, crops it, and then writes, shares or stores the result.
 * GenerateImage fills currentTexture, SaveTexture encodes that as JPEG, and GenerateImageAndSave
 * does both and records the path. Sharing works from the file at that path, while the gallery
 * encodes currentTexture afresh. Both run as routines that wait for the end of the frame and show
 * a statement when they fail.
 */
#include "presentation/ShareClass.h"

#include "engine/core/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PlatformServices.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "presentation/AutoBackground.h"
#include "ui/GameStatements.h"

namespace qh {

// The cast drops the fraction: a width of 1920 gives 0.19 × 1920 = 364.8, so the crop starts at
// 364 and keeps 1556 columns.
int ShareClass::CropStart(int width) { return static_cast<int>(kCropShare * static_cast<float>(width)); }

TexturePtr ShareClass::GenerateImage() {
  AutoBackground* ab = scene().FindObjectOfType<AutoBackground>(true);
  // The component's own scene is searched first, so its backdrop wins over one found through the
  // engine.
  if (!ab) ab = engine().FindObjectOfType<AutoBackground>(true);
  if (!ab) return nullptr;
  ab->RefreshImage();
  // The picture is wanted now, not at the frame's render: draw the backdrop camera at once
  // and take the request back so that the frame does not draw it a second time.
  if (RenderBackend* backend = CurrentRenderBackend(engine()); backend && ab->backgroundCamera) {
    backend->RenderCamera(engine(), *ab->backgroundCamera);
    // The test keeps the count from falling below zero when no request is pending.
    if (ab->backgroundCamera->renderRequests > 0) --ab->backgroundCamera->renderRequests;
  }
  TexturePtr picture = ab->GetCurrentPicture();
  if (!picture) return nullptr;
  const int x0 = CropStart(picture->width());
  // The crop takes the screen's height, or the picture's own when the screen reports none.
  const int height = engine().screen.height > 0 ? engine().screen.height : picture->height();
  currentTexture = picture->Crop(x0, 0, picture->width() - x0, height);
  return currentTexture;
}

void ShareClass::SaveTexture(const std::string& p) const {
  if (!currentTexture) throw FileError("no picture to write to " + p);
  std::vector<uint8_t> jpg = currentTexture->EncodeToJPG();
  FileSystem::WriteAllAtomic(p, std::string_view(reinterpret_cast<const char*>(jpg.data()), jpg.size()));
}

TexturePtr ShareClass::GenerateImageAndSave(const std::string& p) {
  GenerateImage();
  SaveTexture(p);
  // Set only after the write: if SaveTexture throws, path still names the earlier file.
  path = p;
  return currentTexture;
}

PlatformServices* ShareClass::Services() const { return &PlatformServicesOf(engine()); }

void ShareClass::ShareImage() { StartRoutine(ShareAtEndOfFrame()); }
void ShareClass::SaveToGallery() { StartRoutine(SaveAtEndOfFrame()); }

// path is read after the wait, so a picture saved later in the same frame is the one shared. The
// file is looked for again here because it may have gone since it was written.
Routine ShareClass::ShareAtEndOfFrame() {
  co_await WaitEndOfFrame{};
  Log::Write(path);
  PlatformServices* services = Services();
  PlatformResult r;
  if (path.empty() || !FileSystem::FileExists(path))
    r = {false, "there is no saved picture to share yet"};
  else if (!services)
    r = {false, "sharing is not available on this platform"};
  else
    r = services->ShareFile(path);
  if (!r.ok) {
    Log::Write("share failed: " + r.detail);
    GameStatements::ShowStatement("Cannot share the picture: " + r.detail, 3);
  }
}

Routine ShareClass::SaveAtEndOfFrame() {
  co_await WaitEndOfFrame{};
  PlatformServices* services = Services();
  PlatformResult r;
  if (!currentTexture) {
    r = {false, "there is no picture yet"};
  } else if (!services) {
    r = {false, "this platform has no picture gallery"};
  } else {
    // Encoding runs inside the try as well, so a JPEG error becomes a failed result and reaches
    // the player like a refusal by the platform.
    try {
      r = services->SavePictureToGallery(ShareDirectory, name + ".jpg", currentTexture->EncodeToJPG());
    } catch (const std::exception& e) {
      r = {false, e.what()};
    }
  }
  // Success is reported only once the picture really is in the gallery.
  if (r.ok) {
    Log::Write("saved");
    GameStatements::ShowStatement(kSavedMessage, 3);
  } else {
    Log::Write("gallery save failed: " + r.detail);
    GameStatements::ShowStatement("Cannot save to the gallery: " + r.detail, 3);
  }
}

}  // namespace qh
