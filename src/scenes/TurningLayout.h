#pragma once
// The turning scene's layout: where the piece, the tool and the camera sit, and which
// components they carry. The turning scene builds itself on this; tests build it headless.
#include <optional>

#include "content/models/LatheModels.h"
#include "control/MoveToolByKnob.h"
#include "engine/core/Vec.h"
#include "profile/SharedTypes.h"

namespace qh {

class Camera;
class CuttingSceneCameraControll;
class Knob;
class Lathe;
class LatheCarriage;
class LatheCarriageRight;
class LatheElementsController;
class LatheTailstock;
class MoveToolByKnob;
class MoveToolByMouse;
class Scene;
class SceneObject;
class Tool;
class ToolCuttingComponent;
class WoodProfile;
class WoodProfileRenderer;
class WoodRotation;

// Why these numbers (world units, left-handed, camera looking along +z):
// - The front camera stands at (-0.55, h, -20). The target silhouette is shown at z = -5 with
//   scale 0.267, and silhouettes become profiles with scale 0.3515; both look the same size
//   when the piece lies 15 * 0.3515 / 0.267 = 19.75 in front of the camera: z = -0.25. The
//   silhouette's x (-2.07) and y ((h + 0.61) * 0.267 - 0.15) seen from the camera land on the
//   profile's origin when the piece's left end is at x = -2.55 and its axis at y = 0 (within
//   0.02 for every front height). The knobs' ranges follow the blank (KnobRangesFor).
// - Field of view 25 degrees: the narrowest that keeps, at every front height, the top of the
//   thickest blank (radius 2.5, 4.1 above the camera's line) and the whole tool at its start
//   place (3 below) on screen.
// - The tool's parent sits at (-2.25, 3.2, -0.25), in the piece's plane. The front start place
//   (-0.25, min y - 5.3) then puts the tool's cutting end (2 above its origin) 0.1 below the
//   blank's mantle for every radius, between x = 0.05 and 0.8 of the piece: inside the
//   narrowest blank (0.83), so a straight push meets it. The side places leave the edge beyond
//   the piece's end (Right 1.16 beyond its right end; Left beyond the mirrored end for every
//   length below 6.3).
// - The front height limit keeps the tool's origin at y <= -0.8, so the cutting end reaches
//   y = 1.2: past the axis, as parting off needs.
struct TurningLayout {
  // The travel of the tool knobs for a blank of this width and radius and the tool in hand,
  // in its view: each knob's two turns span from the tool clear of the blank to the axis
  // (front: up to the height limit, past the axis) and along the whole piece.
  static KnobRanges KnobRangesFor(float width, float height, const Tool& tool);

  static constexpr Vec3 kPiecePosition{-2.55f, 0, -0.25f};
  static constexpr Vec3 kToolParentPosition{-2.25f, 3.2f, -0.25f};
  // In the side views the turned tool spans y = parent y - 1 .. + its width: 0.2 puts it
  // between -0.8 and the axis, in front of the end face, where the profile has wood.
  static constexpr Vec3 kToolParentSidePosition{-2.25f, 0.2f, -0.25f};
  static constexpr float kCameraX = -0.55f;
  static constexpr float kCameraZ = -20;
  static constexpr float kFieldOfView = 25;
  // Spin of the piece per unit of spindle speed: the face turned to the camera runs down
  // towards the tool, two turns a second at full speed.
  static constexpr Vec3 kRotationVector{-3.6f, 0, 0};
  // Knobs in the screen's left strip (where a press never drags the tool), in canvas units of
  // a 1920 x 1080 reference scaled by height.
  static constexpr Vec2 kKnobLeftRightCenter{130, 620};
  static constexpr Vec2 kKnobUpDownCenter{130, 330};
  static constexpr float kKnobSize = 190;
  static constexpr float kKnobHolderSize = 48;
  static constexpr float kKnobHolderDistance = 70;
};

struct TurningLayoutOptions {
  WoodShape blank{1, 5, 2, std::nullopt};
  ToolTypeEnum tool = ToolTypeEnum::Right;
  // The workshop props and the 24 wood materials; tests of the motion can leave them out.
  bool withProps = true;
};

struct TurningObjects {
  SceneObject* cameraObject = nullptr;
  qh::Camera* camera = nullptr;
  CuttingSceneCameraControll* cameraControl = nullptr;
  SceneObject* piece = nullptr;  // "Wood"
  WoodProfile* profile = nullptr;
  WoodProfileRenderer* renderer = nullptr;
  WoodRotation* rotation = nullptr;
  qh::Lathe* lathe = nullptr;
  SceneObject* tools = nullptr;  // "Tools": shown only while the lathe runs
  SceneObject* toolParent = nullptr;
  qh::Tool* tool = nullptr;
  qh::MoveToolByMouse* motion = nullptr;
  qh::ToolCuttingComponent* cutting = nullptr;
  SceneObject* moveCross = nullptr;
  Knob* knobLeftRight = nullptr;
  Knob* knobUpDown = nullptr;
  qh::MoveToolByKnob* knobs = nullptr;
  LatheElementsController* latheElements = nullptr;
  LatheCarriage* carriageFront = nullptr;
  LatheCarriageRight* carriageRight = nullptr;
  LatheTailstock* tailStock = nullptr;
  models::LatheObjects props;
};

// Builds the layout into scene. The lathe starts stopped with "Tools" inactive; the tool
// stands at its front start place for the blank and the camera in the front view.
TurningObjects BuildTurningLayout(Scene& scene, const TurningLayoutOptions& options = {});

}  // namespace qh
