#pragma once
// A group of buttons of which one is chosen (the tools, the views, the chisel's motion): the
// chosen one shows the selected colour, every other the normal one.
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace qh {

class Image;

class ExclusiveButtons : public Component {
 public:
  Rgba normal{1, 1, 1, 1};
  Rgba selected{1, 0.8f, 0.4f, 1};

  // Adds a member; returns its index.
  int Add(Image* image);
  // Chooses a member (null or a stranger: none is chosen) and recolours the group.
  void Select(Image* image);
  Image* current() const { return current_; }
  const std::vector<Image*>& members() const { return members_; }

 private:
  std::vector<Image*> members_;
  Image* current_ = nullptr;
};

}  // namespace qh
