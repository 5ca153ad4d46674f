#pragma once
// The painting scene "Painting": the turned piece spinning on the lathe in a bright view, the
// tool strip, the colour and pattern pickers, and the way back to turning or on to the
// finished piece. Controls are named after their operation: "SelectTool:0" .. "SelectTool:3"
// (oils, colour, pattern, carving), "Color:N", "Pattern:N", "CurrentPaintingBox",
// "PaintingBack", "PaintingDone".
namespace qh {

class Scene;
class SceneManager;

inline constexpr const char* kPaintingScene = "Painting";
// The layer of the piece's collider, the only one touches are cast against.
inline constexpr int kPaintablePieceLayer = 10;

void BuildPaintingScene(Scene& scene);
void RegisterPaintingScene(SceneManager& scenes);

namespace PaintingTipTexts {
inline constexpr const char* Paint =
    "Tap COLOUR, pick a paint and drag across the spinning piece: a band goes round it and deepens "
    "while your finger stays. PATTERN stamps a design round the piece where you lift your finger.";
}

}  // namespace qh
