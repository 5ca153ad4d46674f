#pragma once
// One level played by the autoplayer in the real turning scene, headless: the level's blank
// is mounted as its project, "Cutting" is loaded on the null backend, the autoplayer drives
// it frame by frame through the input queue, and the piece is scored against the level's
// silhouette and saved as the level's project.
#include <functional>
#include <string>

#include "engine/gfx/RenderBackend.h"

namespace qh {

struct AutoplayLevelOptions {
  float frameTime = 0.02f;  // the game's fixed step
  long maxFrames = 60000;   // twenty minutes of game time: a play that takes longer failed
  RenderBackendPtr backend;  // what draws the frames (the null backend headless); none when empty
  bool save = true;  // store a played piece as the level's project ("Level007")
  std::function<void(const std::string&)> onProgress;  // the passes as they start
};

struct AutoplayLevelResult {
  int level = 0;
  bool played = false;  // the autoplayer ran to its end
  float score = 0;      // 0 .. 100, as the level scores it
  long frames = 0;
  std::string error;        // why it did not play or save
  std::string projectPath;  // where the piece was saved
  bool passed() const { return played && score > 95; }
};

// Changes the cross-scene state (mode, level, current project) as the game does when a level
// starts. level must be one of the catalogue's.
AutoplayLevelResult AutoplayLevel(int level, const AutoplayLevelOptions& options = {});

}  // namespace qh
