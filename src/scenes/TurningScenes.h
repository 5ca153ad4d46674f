#pragma once
// The turning scene "Cutting" and the scene "Preview" that opens on top of it.
#include <string>

#include "engine/core/Vec.h"

namespace qh {

class Scene;
class SceneManager;
class WoodProfile;

// Registers "Cutting" and "Preview" by name.
void RegisterTurningScenes(SceneManager& scenes);
void BuildCuttingScene(Scene& scene);
void BuildPreviewScene(Scene& scene);

// When no project is current, makes one from the current level's blank (named after the
// level), so that the turning scene can start on its own.
void PrepareCurrentLevelBlank();

// Where the piece, the tools and the camera stand in the turning scene.
struct TurningPlacement {
  // The piece's origin: the chuck's face, on the lathe axis.
  static constexpr Vec3 kPieceOrigin{-3, 0, 0};
  // Parent of the tools: turned by 90 degrees for the side views.
  static constexpr Vec3 kToolsOrigin{-3, 0, 0};
  static constexpr float kCameraFieldOfView = 30;
  // Degrees per second per unit of spindle speed, about the piece's own axis (its x).
  static constexpr Vec3 kRotationVector{3, 0, 0};
};

// One line describing a profile for logs and scripted runs: "points=N minY=... volume=...".
std::string DescribeProfile(const WoodProfile& profile);

}  // namespace qh
