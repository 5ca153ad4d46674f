#pragma once
// A label that shows a number in a fixed format.
#include <string>

#include "engine/scene/Component.h"

namespace qh {

class Text;

class UITextNum : public Component {
 public:
  std::string Format = "0.00";  // see FormatNumber
  float _value = 0;
  Text* textComp = nullptr;

  float Value() const { return _value; }
  void SetValue(float value);
  // Shows val in Format with the current culture's separators.
  void SetText(float val);

  void Start() override;
};

}  // namespace qh
