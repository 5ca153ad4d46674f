#include "scenes/TurningLayout.h"

#include <algorithm>

#include "content/wood/WoodPictures.h"
#include "control/Knob.h"
#include "control/MoveToolByKnob.h"
#include "control/MoveToolByMouse.h"
#include "cutting/Tool.h"
#include "cutting/ToolCuttingComponent.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "geometry/Easing.h"
#include "lathe/CuttingSceneCameraControll.h"
#include "lathe/Lathe.h"
#include "lathe/LatheCarriage.h"
#include "lathe/LatheCarriageRight.h"
#include "lathe/LatheElementsController.h"
#include "lathe/LatheTailstock.h"
#include "lathe/WoodRotation.h"
#include "profile/WoodProfile.h"
#include "render/WoodProfileRenderer.h"

namespace qh {

namespace {

const char* ToolName(ToolTypeEnum t) {
  switch (t) {
    case ToolTypeEnum::Narrow: return "Narrow";
    case ToolTypeEnum::Right: return "Right";
    case ToolTypeEnum::Left: return "Left";
    case ToolTypeEnum::Round: return "Round";
    case ToolTypeEnum::Sandpaper: return "Sandpaper";
    case ToolTypeEnum::Double: return "Double";
  }
  return "Right";
}

// A dial with its holder as first child (the knob turns whatever its first child is).
Knob* AddKnob(Scene& scene, SceneObject* canvas, const char* name, Vec2 center) {
  using L = TurningLayout;
  RectTransform* dial = CreateWidget(scene, name, canvas, {0, 0}, center, {L::kKnobSize, L::kKnobSize});
  auto* face = dial->sceneObject()->AddComponent<Image>();
  face->color = {0.16f, 0.16f, 0.18f, 0.85f};
  RectTransform* holder =
      CreateWidget(scene, "Holder", dial->sceneObject(), {0.5f, 0.5f}, {0, 0}, {L::kKnobHolderSize, L::kKnobHolderSize});
  holder->sceneObject()->AddComponent<Image>()->color = {0.85f, 0.62f, 0.25f, 1};
  auto* knob = dial->sceneObject()->AddComponent<Knob>();
  knob->HolderDistance = L::kKnobHolderDistance;
  knob->AddAreaToHolder = {24, 24};  // a finger is wider than the holder
  return knob;
}

}  // namespace

KnobRanges TurningLayout::KnobRangesFor(float width, float height, const Tool& tool) {
  const float left = kPiecePosition.x, right = kPiecePosition.x + width;
  const CuttingOrientation view = tool.ToolOrientation;
  const Vec3 local = Tool::StartPlace(view, 0, width, -height);
  auto twoTurns = [](float min, float max) { return KnobRanges::Range{min, max, (max - min) * 0.5f}; };
  KnobRanges r;
  if (view == CuttingOrientation::Front) {
    // From the start place under the blank (the edge just clear of its mantle) up to the
    // height limit, where the cutting end stands past the axis; along x from the tool wholly
    // left of the piece to wholly right of it.
    const float startY = kToolParentPosition.y + local.y;
    r.leftRight = twoTurns(left - tool.width, right);
    r.upDown = twoTurns(startY, MoveToolByMouse::kFrontMaxY);
  } else {
    // The tool's parent is rolled by 90 degrees: its local x runs along world y, its local y
    // (towards the cutting end) along world -x. From the start place beyond the end face to
    // the cutting end at the far end of the piece; across the face from wholly below the
    // blank to wholly above the axis.
    const Vec3 start{kToolParentSidePosition.x - local.y, kToolParentSidePosition.y + local.x, 0};
    r.leftRight = twoTurns(left + tool.height, start.x);
    r.upDown = twoTurns(std::min(-height - tool.width, start.y), 0);
  }
  return r;
}

TurningObjects BuildTurningLayout(Scene& scene, const TurningLayoutOptions& options) {
  using L = TurningLayout;
  TurningObjects o;

  o.cameraObject = scene.CreateObject("Main Camera");
  o.camera = o.cameraObject->AddComponent<Camera>();
  o.camera->fieldOfView = L::kFieldOfView;
  auto* easing = o.cameraObject->AddComponent<EasingAlongLine>();
  o.cameraControl = o.cameraObject->AddComponent<CuttingSceneCameraControll>();
  o.cameraControl->Camera = o.camera;
  o.cameraControl->Eaging = easing;

  if (options.withProps) AddWoodMaterials(scene);

  // Knobs first: within a frame they read the pointer before the tool follows them.
  Canvas* canvas = CreateCanvas(scene, "KnobsCanvas");
  SceneObject* canvasObj = canvas->sceneObject();
  o.knobLeftRight = AddKnob(scene, canvasObj, "KnobLeftRight", L::kKnobLeftRightCenter);
  o.knobUpDown = AddKnob(scene, canvasObj, "KnobUpDown", L::kKnobUpDownCenter);

  o.lathe = scene.CreateObject("Lathe")->AddComponent<Lathe>();

  o.piece = scene.CreateObject("Wood");
  o.piece->transform.SetPosition(L::kPiecePosition);
  o.profile = o.piece->AddComponent<WoodProfile>();
  o.piece->AddComponent<MeshFilter>();
  o.piece->AddComponent<MeshRenderer>();
  o.renderer = o.piece->AddComponent<WoodProfileRenderer>();
  o.renderer->profile = o.profile;
  // 64 sides keep the outline within 0.2 % of the true radius at the piece's size on screen.
  o.renderer->vertPerCircle = 64;
  o.rotation = o.piece->AddComponent<WoodRotation>();
  o.rotation->Lathe = o.lathe;
  o.rotation->RotationVector = L::kRotationVector;
  o.rotation->woodProfileRenderer = o.renderer;
  o.profile->ApplyWoodShape(options.blank);
  if (options.withProps) models::AddChuck(scene, o.piece->transform);

  // The tools, their motion and their cutting live under "Tools", shown only while the lathe runs.
  o.tools = scene.CreateObject("Tools");
  o.knobs = o.tools->AddComponent<MoveToolByKnob>();
  o.toolParent = scene.CreateObject("ToolParent", &o.tools->transform);
  o.toolParent->transform.SetPosition(L::kToolParentPosition);
  o.moveCross = scene.CreateObject("MoveCross", &o.toolParent->transform);
  SceneObject* toolObj = scene.CreateObject("Tool", &o.toolParent->transform);
  toolObj->AddComponent<MeshFilter>();
  toolObj->AddComponent<MeshRenderer>();
  o.tool = toolObj->AddComponent<Tool>();
  o.motion = toolObj->AddComponent<MoveToolByMouse>();
  o.cutting = toolObj->AddComponent<ToolCuttingComponent>();
  if (options.withProps) {
    models::AddGrainPaper(scene, toolObj->transform, 0.5f, o.tool->height);
  } else {
    scene.CreateObject("GrainPaper", &toolObj->transform);
  }
  o.tool->ToolCuttingComponent = o.cutting;
  o.tool->MoveCross = o.moveCross;
  o.cutting->Tool = o.tool;
  o.cutting->Profile = o.profile;
  o.motion->Tool = o.tool;
  o.motion->Camera = o.camera;
  o.motion->PlaneNormal = {0, 0, 1};  // the tool moves in the plane through the lathe axis
  o.motion->MoveObjects.push_back(o.moveCross);
  o.knobs->KnobLeftRight = o.knobLeftRight;
  o.knobs->KnobUpDown = o.knobUpDown;
  o.knobs->MoveToolByMouse = o.motion;
  // Fitted to the blank the scene starts with (its Width and Height, which cuts leave as
  // they are) and to the tool in hand, for each view; applied again on a change of either.
  WoodProfile* profile = o.profile;
  o.knobs->RangesFor = [profile](const Tool& tool) {
    return TurningLayout::KnobRangesFor(profile->Width, profile->Height, tool);
  };
  o.tool->ChangeTool(ToolName(options.tool));  // also places the tool at its front start
  // The knobs show their travel before the tools first show.
  MoveToolByKnob::ConfigureKnobs(o.knobLeftRight, o.knobUpDown, o.knobs->RangesFor(*o.tool));
  o.tools->SetActive(false);

  // Lathe parts after the tool, so that they follow where it went in the same frame.
  const float rightX = L::kPiecePosition.x + o.profile->Width;
  SceneObject* carriageFront = nullptr;
  SceneObject* carriageRight = nullptr;
  SceneObject* tailStock = nullptr;
  if (options.withProps) {
    o.props = models::BuildLatheObjects(scene, L::kPiecePosition, rightX);
    carriageFront = o.props.carriageFront;
    carriageRight = o.props.carriageRight;
    tailStock = o.props.tailstock;
  } else {
    carriageFront = scene.CreateObject("CarriageFront");
    carriageRight = scene.CreateObject("CarriageRight");
    tailStock = scene.CreateObject("TailStock");
    carriageRight->transform.SetPosition({rightX, L::kPiecePosition.y, L::kPiecePosition.z});
    tailStock->transform.SetPosition({rightX + 1.7f, L::kPiecePosition.y, L::kPiecePosition.z});
  }
  o.carriageFront = carriageFront->AddComponent<LatheCarriage>();
  o.carriageRight = carriageRight->AddComponent<LatheCarriageRight>();
  o.tailStock = tailStock->AddComponent<LatheTailstock>();
  o.carriageFront->Tool = o.carriageRight->Tool = o.tailStock->Tool = o.tool;
  o.carriageFront->WoodProfile = o.carriageRight->WoodProfile = o.tailStock->WoodProfile = o.profile;
  o.latheElements = scene.CreateObject("LatheElements")->AddComponent<LatheElementsController>();
  o.latheElements->CarriageFront = carriageFront;
  o.latheElements->CarriageRight = carriageRight;
  o.latheElements->TailStock = tailStock;
  o.latheElements->ShowCarriageRight(false);  // the front view

  o.cameraControl->ChangeCameraToFrontCutting(*o.profile);
  return o;
}

}  // namespace qh
