#pragma once
// The turning scene "Cutting" and the scene "Preview" that opens on top of it.
#include <string>

#include "engine/core/Vec.h"

namespace qh {

class Engine;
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

// One line describing a profile for logs and scripted runs: "points=N minY=... volume=...".
std::string DescribeProfile(const WoodProfile& profile);
// Logs the turning scene's piece as it was when the scene started and as it is now
// ("Cutting: piece at start ...", "Cutting: piece now ..."); nothing without that scene.
void ReportTurningAtEnd(const Engine& engine);
// Stores the turning scene's piece as it is now as a project under a new dated name; its
// path, or empty without that scene. Throws FileError when it cannot be written.
std::string SaveTurnedPiece(const Engine& engine);

}  // namespace qh
