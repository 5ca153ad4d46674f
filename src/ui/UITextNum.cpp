#include "ui/UITextNum.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/NumberFormat.h"

namespace qh {

void UITextNum::Start() { textComp = GetComponent<Text>(); }

void UITextNum::SetValue(float value) {
  _value = value;
  SetText(value);
}

void UITextNum::SetText(float val) {
  // Set before the first frame (a slider event at start) still reaches the label.
  if (!textComp) textComp = GetComponent<Text>();
  if (textComp) textComp->text = FormatNumber(val, Format, NumberCulture::Current());
}

}  // namespace qh
