#pragma once
// The on-screen controls of the turning and preview scenes. Every control's object is named
// after the operation it calls ("StartStopLathe", "ChangeTool:Round", ...), so scripted input
// finds and presses it by name.
#include "engine/audio/AudioClip.h"

namespace qh {

class CuttingSceneController;
class Knob;
class MoveToolByMouse;
class PreviewSceneController;
class Scene;
class SceneObject;
class Tool;

struct TurningSounds {
  AudioClipPtr latheOn, latheRunning, latheOff, cutting, click;
};
TurningSounds MakeTurningSounds();

struct TurningUiLinks {
  CuttingSceneController* controller = nullptr;
  Tool* tool = nullptr;
  MoveToolByMouse* motion = nullptr;
  AudioClipPtr clickClip;
  // Filled by BuildTurningUi.
  Knob* knobLeftRight = nullptr;
  Knob* knobUpDown = nullptr;
};

// The canvas with the left strip of controls (19 % of the screen's width, where a drag never
// starts), the tutorial tips and the are-you-sure dialog; links the tips and the dialog to
// the controller.
void BuildTurningUi(Scene& scene, TurningUiLinks& links);
// The preview's back control and a hint; the piece turns under the pointer.
void BuildPreviewUi(Scene& scene, PreviewSceneController& controller, SceneObject& piece);

// Texts of the tutorial tips.
namespace TipTexts {
inline constexpr const char* ClickStart = "Tap START to switch the lathe on.";
inline constexpr const char* Tutorial1 =
    "Drag on the right of the screen to move the chisel. Bring it slowly against the spinning wood: "
    "it cuts where the blade touches. Turn the piece into the grey shape.";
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
