#pragma once
// The saved-project dialog: the picture as saved and the project's name.
#include <string>

#include "engine/scene/Component.h"

namespace qh {

class Image;
class ShareClass;
class Text;

class ReadyWoodDialog : public Component {
 public:
  qh::Image* Image = nullptr;
  Text* Name = nullptr;
  qh::ShareClass* ShareClass = nullptr;

  // Shows the dialog with the picture file of the project `fileName` (read back from disk).
  void Show(const std::string& fileName);
  void Hide();
};

}  // namespace qh
