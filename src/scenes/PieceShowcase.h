#pragma once
// A piece on a lathe, lit and framed by a camera: the game's placeholder start scene and
// the stage of the command-line picture render.
#include <string>

#include "engine/core/Vec.h"

namespace qh {

class Camera;
class Scene;
class SceneManager;
class SceneObject;
class WoodProfile;
class WoodProfileRenderer;
class WoodProfileRepresentation;

struct PieceShowcase {
  SceneObject* piece = nullptr;  // its local x is the lathe axis
  WoodProfile* profile = nullptr;
  WoodProfileRenderer* renderer = nullptr;
  Camera* camera = nullptr;      // "Main Camera"
};

// Builds the wood materials, the lathe, the piece (a fresh blank of material 1, or the
// project's blank and profile) and a camera that frames it.
PieceShowcase BuildPieceShowcase(Scene& scene, const WoodProfileRepresentation* project = nullptr,
                                 int vertPerCircle = 64);

// Places the camera in front of the piece (looking along +z) so that the whole piece fits
// the view with a margin, for the camera's current aspect; widthShare is the part of the
// view's width the piece may fill (what a panel leaves free); reachLeft widens the framed
// length to the left of the piece's start (to hold the chuck too).
void FramePiece(Camera& camera, const WoodProfile& profile, const SceneObject& piece, float widthShare = 1,
                float reachLeft = 0);

// "Showcase": a blank spinning slowly on the lathe (the grain stays visible); the back key quits.
inline constexpr const char* kShowcaseScene = "Showcase";
void RegisterShowcaseScene(SceneManager& scenes);

}  // namespace qh
