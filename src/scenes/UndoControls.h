#pragma once
// "Undo" and "Redo" in the turning scene: one slip of the finger can be taken back, stroke by
// stroke, and brought again while nothing new was cut. Off while the autoplayer turns the piece.
namespace qh {

class Autoplayer;
class CuttingSceneController;
class Scene;
class TurningHistory;

// The history of the controller's piece and its two buttons at the screen's lower right corner;
// null when the scene has no control strip to sit beside. `player` may be null.
TurningHistory* AddUndoControls(Scene& scene, CuttingSceneController& controller, Autoplayer* player);

}  // namespace qh
