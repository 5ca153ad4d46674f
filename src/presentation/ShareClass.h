#pragma once
// The picture of the finished piece: taken from the backdrop render, cropped, written beside
// the project, shared or saved to the user's picture gallery through the platform.
#include <string>

#include "engine/gfx/Texture.h"
#include "engine/scene/Component.h"

namespace qh {

class PlatformServices;

class ShareClass : public Component {
 public:
  TexturePtr currentTexture;  // the picture for the gallery
  std::string path;           // the picture file to share
  std::string name = "noname";
  static inline std::string ShareDirectory = "Quernhollow";  // the gallery's album

  // The share of the width cut off on the left (the side the scene's controls cover).
  static constexpr float kCropShare = 0.19f;

  // Renders the backdrop now and returns it without its left 19 %; null when the scene has
  // no backdrop or nothing was rendered.
  TexturePtr GenerateImage();
  // GenerateImage, written as JPEG to `path`. Throws FileError / JpegError when writing fails.
  TexturePtr GenerateImageAndSave(const std::string& path);
  void SaveTexture(const std::string& path) const;
  // Both act at the end of the frame in progress.
  void ShareImage();
  void SaveToGallery();

  // The picture's crop rectangle for a render of this size: x0 = ⌊0.19 × width⌋.
  static int CropStart(int width);

  static constexpr const char* kSavedMessage = "Image has saved to the gallery.";

 private:
  PlatformServices* Services() const;
  Routine ShareAtEndOfFrame();
  Routine SaveAtEndOfFrame();
};

}  // namespace qh
