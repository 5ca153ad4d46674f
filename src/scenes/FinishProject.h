#pragma once
// A project finished without a window, exactly as the scene "Ready" finishes it: posed in its
// scenery, scored when it is a level's project, saved with its picture and thumbnail.
#include <optional>
#include <string>

#include "engine/gfx/RenderBackend.h"

namespace qh {

class WoodProfileRepresentation;

struct FinishResult {
  std::string error;  // empty on success
  std::string projectPath, picturePath, thumbnailPath;
  int pictureWidth = 0, pictureHeight = 0, thumbnailWidth = 0, thumbnailHeight = 0;
  int level = -1;  // the level of a "LevelNNN" project, else −1 (then nothing is scored)
  float score = 0;
  bool completed = false;
  int scenery = 0;
};

// A project named "LevelNNN" (NNN a level of the catalogue) enters as the level mode does:
// the level's pose and scenery, scored against its silhouette, saved one frame after the
// start; any other enters as the free mode does (the default pose) and is saved by the save
// control. `scenery` replaces the scenery. The progress file is neither read nor written.
FinishResult FinishProject(RenderBackendPtr backend, const WoodProfileRepresentation& project, int width, int height,
                           std::optional<int> scenery);

// The level number of a project name "LevelNNN", if it is one of the catalogue's.
std::optional<int> LevelOfProjectName(const std::string& name);

}  // namespace qh
