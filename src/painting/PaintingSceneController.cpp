/*
 * Runs the painting scene from entry to exit. Start flags the profile renderer as painting and may
 * preselect a colour and the colour tool; Back clears the flag, while Done passes the layer on
 * through the global controller.
 */
#include "painting/PaintingSceneController.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "painting/ColorToolPanel.h"
#include "painting/PaintingMaterialGenerator.h"
#include "painting/PaintingToolPanel.h"
#include "progress/GlobalSceneController.h"
#include "render/WoodProfileRenderer.h"

namespace qh {

void PaintingSceneController::Start() {
  auto& global = GlobalSceneController::Get();
  global.CurrentSceneControllerName = "PaintingSceneController";
  if (WoodProfileRenderer) WoodProfileRenderer->Painting = true;
  if (StartColorSelected >= 0 && ColorToolPanel) {
    if (SceneObject* e = ColorToolPanel->GetElementAt(StartColorSelected))
      if (auto* element = e->GetComponent<ColorToolElement>()) element->ColorSelected();
    // Select would also open the option panel and clear activePainting; OnlySelect leaves both
    // alone.
    if (PaintingToolPanel) PaintingToolPanel->OnlySelect(PaintingToolPanel::kColor);
  }
  if (TipPaint && global.GameState.LevelNr == 0) TipPaint->SetActive(true);
}

void PaintingSceneController::Update() {
  // Any press hides the hint, wherever it lands.
  if (TipPaint && input().GetMouseButtonDown(0)) TipPaint->SetActive(false);
}

void PaintingSceneController::Back() {
  engine().scenes.LoadScene("Cutting");
  if (WoodProfileRenderer) WoodProfileRenderer->Painting = false;
}

void PaintingSceneController::Done() {
  // The hand-over comes before the scene change is requested, so the next scene can find the
  // layer.
  if (PaintingMaterialGenerator) PaintingMaterialGenerator->SetPaintingMaterialRepresentation();
  engine().scenes.LoadScene("Ready");
}

}  // namespace qh
