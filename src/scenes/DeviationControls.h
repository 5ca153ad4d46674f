#pragma once
// "ShowDeviation" in the turning scene (level mode): colours the target outline by how far the
// piece is from it and shows the live score with the largest deviation and where it is.
namespace qh {

class CuttingSceneController;
class DeviationDisplay;
class Scene;

// Null when the scene has no silhouette display or no control strip.
DeviationDisplay* AddDeviationControls(Scene& scene, CuttingSceneController& controller);

}  // namespace qh
