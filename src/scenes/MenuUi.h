#pragma once
// The look shared by the menu and the gallery: warm panels, cream buttons with dark labels,
// dialogs over a dimmed screen. Controls are named after the operation they call.
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Text.h"

namespace qh {

class Button;
class Image;
class Scene;
class SceneObject;

namespace menu_ui {

inline constexpr Rgba kPanel{0.13f, 0.11f, 0.1f, 0.9f};
inline constexpr Rgba kButton{0.93f, 0.88f, 0.78f, 1};
inline constexpr Rgba kAccent{1.0f, 0.76f, 0.32f, 1};
inline constexpr Rgba kDanger{0.9f, 0.42f, 0.34f, 1};
inline constexpr Rgba kLabel{0.13f, 0.1f, 0.08f, 1};
inline constexpr Rgba kLight{1, 0.97f, 0.9f, 1};

TexturePtr ButtonTexture();
TexturePtr PanelTexture();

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

}  // namespace menu_ui
}  // namespace qh
