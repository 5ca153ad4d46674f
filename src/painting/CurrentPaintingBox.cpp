/*
 * Shows the chosen colour in two layers: a border image kept white so that its sprite is not
 * tinted, and a second image tinted with the colour. A click is passed on to the tool panel.
 */
#include "painting/CurrentPaintingBox.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "painting/PaintingToolPanel.h"

namespace qh {

void CurrentPaintingBox::SetColor(const Rgba& c) {
  if (MainImage) {
    MainImage->sprite = ColorBorderSprite;
    MainImage->color = {1, 1, 1, 1};
  }
  if (SecondImage) {
    SecondImage->sprite = ColorSprite;
    SecondImage->color = c;
  }
  if (sceneObject()) RectTransform::Of(sceneObject())->sizeDelta = Size;
}

void CurrentPaintingBox::OnClick() {
  if (PaintingToolPanel) PaintingToolPanel->ShowHidePanels();
}

}  // namespace qh
