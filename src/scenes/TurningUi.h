#pragma once
// The on-screen controls of the turning and preview scenes. Every control's object is named
// after the operation it calls ("StartStopLathe", "ChangeTool:Round", ...), so scripted input
// finds and presses it by name.
#include "profile/SharedTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/gfx/Texture.h"

namespace qh {

class CuttingSceneController;
class MoveToolByMouse;
class PreviewSceneController;
class Scene;
class SceneObject;
class Tool;

// The share of the screen's width that belongs to the controls (a drag never starts there).
inline constexpr float kControlStripShare = 0.19f;
// The knobs' dials in canvas units (1920 x 1080 reference, scaled by height).
inline constexpr float kKnobSize = 150;

struct TurningSounds {
  AudioClipPtr latheOn, latheRunning, latheOff, cutting, click, knock;
};
TurningSounds MakeTurningSounds();

struct TurningUiLinks {
  CuttingSceneController* controller = nullptr;
  Tool* tool = nullptr;
  MoveToolByMouse* motion = nullptr;
  AudioClipPtr clickClip;
};

// The canvas with the left strip of controls, the tutorial tips and the are-you-sure dialog;
// links the tips and the dialog to the controller. The knobs (of the turning layout) sit at
// the bottom of the strip, over this canvas's captions for them.
void BuildTurningUi(Scene& scene, TurningUiLinks& links);
// The picture of a tool kind's button: its blade's working end, from the outline a tool of
// `like`'s proportions (the scene's tool, or the defaults for null) has for that kind.
TexturePtr ToolIcon(const Tool* like, ToolTypeEnum kind);
// A cover over the whole screen asking to turn the phone, shown while the screen is portrait.
void AddTurnYourPhoneScreen(Scene& scene);
// The preview's back control and a hint; the piece turns under the pointer.
void BuildPreviewUi(Scene& scene, PreviewSceneController& controller, SceneObject& piece);

// Texts of the tutorial tips.
namespace TipTexts {
inline constexpr const char* ClickStart = "Tap START to switch the lathe on.";
inline constexpr const char* Tutorial1 =
    "Drag on the right of the screen to move the chisel. Bring it slowly against the spinning wood: "
    "it cuts where the blade touches. Turn the piece into the pale target shape drawn over it.";
inline constexpr const char* Tutorial2 =
    "Every chisel leaves its own shape. Pick one in the tool bar: NARROW cuts grooves, ROUND hollows "
    "coves, RIGHT and LEFT cut shoulders, SAND smooths.";
inline constexpr const char* Tutorial3 =
    "No room for a finger? Turn the knobs: the left one moves the tool along the piece, the right "
    "one moves it in and out.";
inline constexpr const char* View =
    "Work on the end of the piece: the RIGHT and LEFT views put the tool at its end face. "
    "SEE-THROUGH shows what you hollow out.";
}  // namespace TipTexts

}  // namespace qh
