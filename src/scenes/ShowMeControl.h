#pragma once
// The "Show me" control of the turning scene: a button in the control strip that lets the
// autoplayer turn the current level while the player watches. Pressing it again, or touching
// the screen, stops the demonstration and leaves the lathe, the chisel and the piece as they
// are for the player to carry on by hand. Offered in the level mode only (the free mode has
// no target).
namespace qh {

class Autoplayer;
class CuttingSceneController;
class Scene;

// The button "ShowMe" and the autoplayer it drives; null when the scene has no control strip.
Autoplayer* AddShowMeControl(Scene& scene, CuttingSceneController& controller);

}  // namespace qh
