#pragma once
// The look shared by the menu and the gallery: warm panels, cream buttons with dark labels,
// dialogs over a dimmed screen. Controls are named after the operation they call.
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace qh {

class Button;
class Image;
class RectTransform;
class Scene;
class SceneObject;
class Statement;

namespace menu_ui {

inline constexpr Rgba kPanel{0.13f, 0.11f, 0.1f, 0.9f};
inline constexpr Rgba kButton{0.93f, 0.88f, 0.78f, 1};
inline constexpr Rgba kAccent{1.0f, 0.76f, 0.32f, 1};
inline constexpr Rgba kDanger{0.9f, 0.42f, 0.34f, 1};
inline constexpr Rgba kLabel{0.13f, 0.1f, 0.08f, 1};
inline constexpr Rgba kLight{1, 0.97f, 0.9f, 1};

// One row of controls: 9 mm on a 6.4-inch phone of 1080 x 2340, in canvas units of a
// 1920 x 1080 reference.
inline constexpr float kTouch = 150;
// Pixels of the rounded pictures' sides that are corner (they are drawn as nine slices).
inline constexpr float kSliceBorder = 22;

TexturePtr ButtonTexture();
TexturePtr PanelTexture();
// Draws the rounded picture as nine slices: crisp corners at any size.
void Slice(Image* img, const TexturePtr& texture);

Text* Label(Scene& scene, SceneObject* parent, const std::string& text, float size, Rgba color,
            TextAnchor align = TextAnchor::MiddleCenter, const char* name = "Label");
// A panel picture on a widget (no pointer hits unless blocking).
Image* Panel(SceneObject* obj, Rgba color, bool blocking = false);
// A button of the given anchored size under parent, calling `onClick`.
Button* MakeButton(Scene& scene, SceneObject* parent, const std::string& name, const std::string& text,
                   Vec2 anchor, Vec2 position, Vec2 size, Rgba color, std::function<void()> onClick,
                   float fontSize = 34);
// A dialog: a dimmed full-screen blocker (inactive at first) holding a centred panel of
// `size`; returns the blocker (the object to show) and the panel through `panelOut`.
SceneObject* Dialog(Scene& scene, SceneObject* canvas, const std::string& name, Vec2 size,
                    SceneObject** panelOut);
// The scene's line of messages (what GameStatements shows) on `rect`; `owner` holds the
// GameStatements that reports to it.
Statement* StatementLine(RectTransform* rect, SceneObject* owner, Rgba color);

// Saved pictures come in the proportions of the screen they were made on: the picture's
// rectangle (a fixed size at one anchor) shrinks within `box` to the proportions of what it
// shows, so that nothing is stretched.
class FitPicture : public Component {
 public:
  Vec2 box;
  void LateUpdate() override;
};

}  // namespace menu_ui
}  // namespace qh
