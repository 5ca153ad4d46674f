#pragma once
// The settings a finished piece is shown in, modelled in code like the lathe: a workshop
// bench, a living-room shelf, a gallery plinth, a garden table. Each stands around the place
// where the posed piece stands (x about −13.5, its base on the surface at y = 0, z = 0) and
// has its own post-processing look.
#include <string>
#include <vector>

#include "engine/gfx/PostProcessProfile.h"

namespace qh {

class Scene;
class SceneObject;
class Transform;

namespace sceneries {

struct SceneryDesign {
  const char* name;          // the scenery object's name
  const char* profileName;   // its registered post-processing profile
  PostProcessProfile profile;
};

// The sceneries in order (the level table's SceneryNr indexes this list).
const std::vector<SceneryDesign>& Designs();
// Registers every scenery's post-processing profile (idempotent).
void RegisterProfiles();
// Builds scenery nr under parent, every object on `layer`; its surface top is at local y = 0.
SceneObject* BuildScenery(Scene& scene, int nr, Transform* parent, int layer);
// The word "Quernhollow" as a flat sign facing −z (for the camera), its capitals `height`
// tall, centred on its origin; on `layer`. widthOut receives its width.
SceneObject* BuildLogo(Scene& scene, Transform* parent, int layer, float height, float* widthOut = nullptr);

}  // namespace sceneries
}  // namespace qh
