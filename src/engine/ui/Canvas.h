#pragma once
// A screen-space overlay: its widgets are drawn over the 3D view. The canvas object's
// rectangle covers the screen; with ScaleWithScreenSize the widgets are authored for a
// reference resolution and scaled to the screen by width, height or a blend of both.
// A root canvas is meant to sit at the top of the hierarchy (or under untransformed objects).
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"

namespace qh {

class RectTransform;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// WidthOrHeight follows matchWidthOrHeight; Expand scales by the smaller of the two ratios, so
// that the whole reference area stays on screen (a 16:9 layout on a 4:3 or portrait screen).
enum class CanvasScreenMatch { WidthOrHeight, Expand };

class Canvas : public Component {
 public:
  int sortingOrder = 0;  // higher is drawn over lower and hit first
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1920, 1080};
  CanvasScreenMatch screenMatch = CanvasScreenMatch::WidthOrHeight;
  float matchWidthOrHeight = 1;  // 0: match width, 1: match height, between: blended
  float constantScaleFactor = 1;  // with ConstantPixelSize
  bool blocksRaycasts = true;     // pointer hits stop at this canvas's widgets

  // Pixels per canvas unit for the current screen.
  float scaleFactor() const;
  // Puts the canvas rectangle over the screen.
  void UpdateLayout();
  RectTransform* rectTransform();
  // False for a canvas nested in another canvas (it is laid out as a plain widget).
  bool isRootCanvas() const;

  void Start() override;
  void Update() override;
};

}  // namespace qh
