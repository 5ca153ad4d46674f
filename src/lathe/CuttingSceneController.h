#pragma once
// Runs the turning scene ("Cutting"): prepares it, answers its controls (lathe on/off, the
// three views, see-through, preview, painting, back), shows the first levels' tips, keeps
// the camera fitted to the piece and leaves by itself when no wood is left.
#include <optional>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "profile/SharedTypes.h"

namespace qh {

class AutoBackground;
class CuttingSceneCameraControll;
class CuttingSounds;
class Lathe;
class LatheElementsController;
class PushedButton;
class SceneObject;
class Tool;
class WoodProfile;

class CuttingSceneController : public Component {
 public:
  qh::Lathe* Lathe = nullptr;
  qh::LatheElementsController* LatheElementsController = nullptr;
  qh::WoodProfile* WoodProfile = nullptr;
  qh::Tool* Tool = nullptr;
  qh::AutoBackground* AutoBackground = nullptr;
  qh::CuttingSceneCameraControll* CuttingSceneCameraControll = nullptr;
  qh::CuttingSounds* CuttingSounds = nullptr;
  SceneObject* AreYouSureDialog = nullptr;
  CuttingOrientation Orientation = CuttingOrientation::Front;
  SceneObject* TipClickStart = nullptr;
  SceneObject* TipMoveTool = nullptr;
  SceneObject* TipTutorial1 = nullptr;
  SceneObject* TipTutorial2 = nullptr;
  SceneObject* TipTutorial3 = nullptr;
  SceneObject* TipView = nullptr;
  std::vector<SceneObject*> ActiveObjects;
  SceneObject* ToolsGO = nullptr;
  PushedButton* TransparentButton = nullptr;
  // Where the tool's parent stands in the front and in the side views (unset: it stays put).
  // The side start places put the tool beside the parent's height, and the profile holds the
  // wood only below the axis: the side views need the parent lower than the front view does.
  std::optional<Vec3> ToolParentFront;
  std::optional<Vec3> ToolParentSide;

  void Start() override;
  void Update() override;

  void StartStopLathe();
  void ChangeViewToFront();
  void ChangeViewToRight();
  void ChangeViewToLeft();
  void SetTransparentOnOff();
  void ShowTipMoveTool();
  void Preview();
  void Painting();
  void BackToMenu();
  void BackOK();
  void BackCancel();
  void SetOtherSceneMode();
  void ReturnFromOtherSceneMode();

  bool tipsCancellable() const { return tipCancel; }
  // The chisel's steering takes the place where the tool stands as its target (after the tool
  // was put somewhere anew: a change of view, an undo).
  void ResetToolTarget();

 protected:
  void SetTransparent(bool tr);

 private:
  void ChangeView(CuttingOrientation o);
  void StorePiece();
  Routine AllowTipCancel();
  bool tipCancel = false;
  bool noWoodLeft_ = false;  // the automatic leave was asked for once already
};

}  // namespace qh
