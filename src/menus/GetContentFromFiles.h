#pragma once
// Fills the gallery's grid from the projects directory: one tile per project file, in
// descending text order of the names, so level projects come first (highest level first),
// then dated projects, newest first.
#include <functional>
#include <string>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

namespace qh {

class ContentCreator;

class GetContentFromFiles : public Component {
 public:
  ContentCreator* contentCreator = nullptr;
  // Told why the directory could not be listed (the grid is then empty).
  std::function<void(const std::string&)> onError;

  static constexpr int kMaxImages = 101;

  void Start() override { GetContentFromDirectory(); }
  void GetContentFromDirectory();
  void GetContentFromDirectory(const std::string& directoryPath, const std::string& ext);
  // The picture file as an image (100 pixels per unit); null when it cannot be read as a
  // picture (logged).
  static SpritePtr GetSpriteFromFile(const std::string& path);
  // Every "*.jpg" of a directory as a tile, one per frame, up to kMaxImages.
  void GetImagesFromDirectory(const std::string& directoryPath);

 private:
  Routine AddImagesOneByOne(std::string directoryPath);
};

}  // namespace qh
