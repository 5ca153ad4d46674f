#pragma once
// One tile of the gallery: the project's thumbnail (shown twice: plain, and in the selected
// look) and its name.
#include <string>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

namespace qh {

class Image;
class Text;

class ContentScript : public Component {
 public:
  SpritePtr Sprite;  // none: a tile without a picture
  std::string Name;
  Image* ImageComp = nullptr;          // on the tile's first child
  Image* SelectedImageComp = nullptr;  // on the first child of that child
  Text* NameComp = nullptr;            // on the tile's second child

  void Start() override;
  void SetContent(SpritePtr sprite, const std::string& name);

 private:
  void FindWidgets();
  bool found_ = false;
};

}  // namespace qh
