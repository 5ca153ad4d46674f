/*
 * Runs the turning scene from two sides: Update polls the piece, the pointer and the tips each
 * frame, while the public methods answer single requests. Changes of view all pass through
 * ChangeView, which brings tool, piece, camera and backdrop into line in a fixed order. The
 * see-through state lives in the piece's material, so the button is only a display of it. Leaving
 * for painting or the menu first stores the piece in GlobalSceneController, which hands it on to
 * other scenes.
 */
#include "lathe/CuttingSceneController.h"

#include <algorithm>

#include "control/MoveObjectByMouse.h"
#include "control/MoveToolByMouse.h"
#include "cutting/Tool.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "lathe/CuttingSceneCameraControll.h"
#include "lathe/CuttingSounds.h"
#include "lathe/Lathe.h"
#include "lathe/LatheElementsController.h"
#include "presentation/AutoBackground.h"
#include "profile/WoodProfile.h"
#include "progress/FormChanger.h"
#include "progress/GlobalSceneController.h"
#include "progress/WoodProfileRepresentation.h"
#include "render/WoodMaterial.h"
#include "render/WoodProfileRenderer.h"
#include "ui/PushedButton.h"

namespace qh {

void CuttingSceneController::Start() {
  auto& global = GlobalSceneController::Get();
  global.CurrentSceneControllerName = "CuttingSceneController";
  ToolsGO = scene().FindIncludingInactive("Tools");
  if (SceneObject* b = scene().FindIncludingInactive("TransparentButton")) TransparentButton = b->GetComponent<PushedButton>();
  // The tools stay hidden until StartStopLathe finds the lathe running.
  if (ToolsGO) ToolsGO->SetActive(false);
  if (Tool) Tool->ChangeOrientation(CuttingOrientation::Front);
  ResetToolTarget();
  if (global.Mode == GameMode::Create || global.Mode == GameMode::Gallery) {
    if (auto* f = scene().FindObjectOfType<FormChanger>(true)) f->sceneObject()->SetActive(false);
    if (SceneObject* form = scene().Find("Form")) form->SetActive(false);
  }
  int level = global.GameState.LevelNr;
  // Levels 0, 1, 2 and 7 are the ones for which ShowTipMoveTool has a follow-up tip.
  if ((level < 3 || level == 7) && TipClickStart) TipClickStart->SetActive(true);
  global.PaintedTexture = nullptr;
}

void CuttingSceneController::Update() {
  // Read back from the material every frame, so code that changes the transparency need not update
  // the button.
  bool transparent = WoodProfile && WoodProfile->WoodMaterial && WoodProfile->WoodMaterial->IsTransparent;
  if (TransparentButton) {
    if (transparent) TransparentButton->SetOn();
    else TransparentButton->SetOff();
  }

  bool held = PointerState::Read(input()).held;
  // The camera is refitted only while the pointer is up, so the view does not start to glide in
  // the middle of a cut.
  if (!held && CuttingSceneCameraControll && WoodProfile) {
    if (Orientation == CuttingOrientation::Front) CuttingSceneCameraControll->CorrectCameraToWoodProfileFront(*WoodProfile);
    else CuttingSceneCameraControll->CorrectCameraToWoodProfileLeft(*WoodProfile);
  }

  // Only tips on display are removed; clearing the pointer keeps later frames from touching a
  // destroyed object.
  if (held && tipCancel)
    for (SceneObject** tip : {&TipMoveTool, &TipTutorial1, &TipTutorial2, &TipTutorial3, &TipView})
      if (*tip && !(*tip)->destroyed() && (*tip)->activeSelf()) {
        scene().Destroy(*tip);
        *tip = nullptr;
      }

  // The wood lies below the axis, so a lowest point of exactly 0 means that nothing is left:
  // heights -0.4 and 0 give -0.4 and the scene goes on, 0 and 0 end it. An empty list is skipped
  // because the search starts from its first point.
  if (WoodProfile && !WoodProfile->Points->empty() && !noWoodLeft_) {
    float minY = (*WoodProfile->Points)[0]->position.y;
    for (const auto& p : *WoodProfile->Points) minY = std::min(minY, p->position.y);
    if (minY == 0) {
      // Asked once: when the menu cannot be loaded the scene stays as it is, without a
      // request (and a log line) in every frame.
      noWoodLeft_ = true;
      BackOK();
    }
  }
}

// The state is switched first; sounds and tools then follow the new value of IsRunning.
void CuttingSceneController::StartStopLathe() {
  if (!Lathe) return;
  Lathe->ChangeLatheState();
  if (CuttingSounds) {
    if (Lathe->IsRunning) CuttingSounds->PlayLatheOn();
    else CuttingSounds->PlayLatheOff();
  }
  if (ToolsGO) {
    ToolsGO->SetActive(Lathe->IsRunning);
    // Hidden tools no longer update their sounds: a cutting loop must not outlive them.
    if (!Lathe->IsRunning)
      for (AudioSource* s : ToolsGO->GetComponentsInChildren<AudioSource>(true)) s->Stop();
  }
}

// Right and left share the carriage, the parent's place and the camera; they differ only in the
// orientation stored and passed to the tool and the piece. The parent moves before the tool is
// placed under it, and the steering target is taken after that.
void CuttingSceneController::ChangeView(CuttingOrientation o) {
  bool front = o == CuttingOrientation::Front;
  if (LatheElementsController) {
    LatheElementsController->ShowCarriageFront(front);
    LatheElementsController->ShowCarriageRight(!front);
    LatheElementsController->ShowTailStock(front);
  }
  Orientation = o;
  if (Tool) {
    const std::optional<Vec3>& place = front ? ToolParentFront : ToolParentSide;
    if (Transform* parent = Tool->transform().parent(); parent && place) parent->SetPosition(*place);
    Tool->ChangeOrientation(o);  // places the tool under its parent and drops the jump
  }
  ResetToolTarget();
  // Each change of view sets this afresh, whatever was chosen by hand: opaque in front,
  // see-through from the sides.
  SetTransparent(!front);
  if (WoodProfile) WoodProfile->ChangeOrientation(o);
  if (CuttingSceneCameraControll && WoodProfile) {
    if (front) CuttingSceneCameraControll->ChangeCameraToFrontCutting(*WoodProfile);
    else CuttingSceneCameraControll->ChangeCameraToRightCutting(*WoodProfile);
  }
  // Comes after the camera's placement, so the backdrop is refreshed for the new view.
  if (AutoBackground) AutoBackground->RefreshImage();
}

void CuttingSceneController::ResetToolTarget() {
  // The knobs steer one coordinate and keep the other from the last target: after the tool
  // was placed anew, that target must be where the tool stands, not where it stood before.
  if (!Tool) return;
  if (auto* motion = Tool->GetComponent<MoveToolByMouse>()) motion->goToPosition = Tool->transform().position();
}

void CuttingSceneController::ChangeViewToFront() { ChangeView(CuttingOrientation::Front); }
void CuttingSceneController::ChangeViewToRight() { ChangeView(CuttingOrientation::Right); }
void CuttingSceneController::ChangeViewToLeft() { ChangeView(CuttingOrientation::Left); }

void CuttingSceneController::SetTransparent(bool tr) {
  if (!WoodProfile) return;
  if (WoodProfile->WoodMaterial) WoodProfile->WoodMaterial->SetTransparent(tr);
  // The renderer is told separately, after the flag has changed.
  if (auto* r = WoodProfile->GetComponent<WoodProfileRenderer>()) r->RefreshMaterial();
}

void CuttingSceneController::SetTransparentOnOff() {
  bool now = WoodProfile && WoodProfile->WoodMaterial && WoodProfile->WoodMaterial->IsTransparent;
  SetTransparent(!now);
}

// Without the delay, a pointer still held when the tip appears would remove it in the next Update.
Routine CuttingSceneController::AllowTipCancel() {
  co_await WaitSeconds{1};
  tipCancel = true;
}

// Levels without a tip return before the routine starts, so tipCancel is left as it was.
void CuttingSceneController::ShowTipMoveTool() {
  if (TipClickStart) TipClickStart->SetActive(false);
  SceneObject* tip = nullptr;
  switch (GlobalSceneController::Get().GameState.LevelNr) {
    case 0: tip = TipTutorial1; break;
    case 1: tip = TipTutorial2; break;
    case 2: tip = TipTutorial3; break;
    case 7: tip = TipView; break;
    default: return;
  }
  if (tip) tip->SetActive(true);
  StartRoutine(AllowTipCancel());
}

void CuttingSceneController::Preview() {
  // Runs before the load, so the piece stays opaque even when the preview cannot be loaded.
  SetTransparent(false);
  // Hiding the scene without a preview to come back from would leave an empty screen.
  if (!engine().scenes.LoadScene("Preview", LoadSceneMode::Additive)) return;
  SetOtherSceneMode();
}

void CuttingSceneController::SetOtherSceneMode() {
  // Only active roots are recorded, so that objects already hidden, such as a closed dialog, are
  // not switched on by this pass.
  for (SceneObject* root : scene().rootObjects())
    if (root->activeSelf() && !root->destroyed()) {
      ActiveObjects.push_back(root);
      root->SetActive(false);
    }
}

void CuttingSceneController::ReturnFromOtherSceneMode() {
  for (SceneObject* o : ActiveObjects)
    if (o && !o->destroyed()) o->SetActive(true);
  // Derived from the tool's view, not from the state before the preview; without a tool the piece
  // becomes see-through.
  SetTransparent(!(Tool && Tool->ToolOrientation == CuttingOrientation::Front));
}

// Without a piece the previously stored one stays in place.
void CuttingSceneController::StorePiece() {
  if (!WoodProfile) return;
  GlobalSceneController::Get().CurrentWoodProfile =
      std::make_shared<WoodProfileRepresentation>(WoodProfileRepresentation::GetFromWoodProfile(*WoodProfile));
}

void CuttingSceneController::Painting() {
  SetTransparent(false);
  StorePiece();
  engine().scenes.LoadScene("Painting");
}

void CuttingSceneController::BackToMenu() {
  if (AreYouSureDialog) AreYouSureDialog->SetActive(true);
}

void CuttingSceneController::BackCancel() {
  if (AreYouSureDialog) AreYouSureDialog->SetActive(false);
}

// Reached from the dialog and from Update once the wood is gone; the piece is stored in both
// cases.
void CuttingSceneController::BackOK() {
  StorePiece();
  engine().scenes.LoadScene("MainMenu");
}

}  // namespace qh
