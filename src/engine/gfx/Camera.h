#pragma once
// A perspective camera looking along its object's +z (left-handed world).
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Mat4.h"
#include "engine/core/Ray.h"
#include "engine/scene/Component.h"

namespace qh {

class Texture;
class RenderTexture;

enum class CameraClear { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  bool orthographic = false;
  float orthographicSize = 5;
  // Slides the picture across the view without turning the camera, as a shifted lens does:
  // the camera's axis lands at this point of the view (-1..1 from edge to edge, x right, y up)
  // instead of its centre. A view partly covered by controls keeps its subject beside them.
  Vec2 lensShift;
  float depth = 0;            // drawn in ascending order
  unsigned cullingMask = ~0u;  // bit per layer
  CameraClear clearFlags = CameraClear::SolidColor;
  Rgba backgroundColor{0.19f, 0.3f, 0.47f, 1};
  std::shared_ptr<RenderTexture> targetTexture;
  std::string postProcessProfile;  // name of an exchangeable post-processing profile

  // Backends draw every enabled camera each frame, by ascending depth. Render() asks for one
  // more draw of this camera in the coming render even when it is disabled (a one-off
  // render into targetTexture); the backend counts renderRequests down to 0 as it serves them.
  void Render() { ++renderRequests; }
  int renderRequests = 0;

  // Pixel size of what the camera draws into (the screen or its target).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  // The lens shift as drawn, in the view's -1..1: rounded to whole pixels, so that a screen
  // point and its ray map into each other exactly as they do without a shift.
  Vec2 viewShift() const;
  Mat4 projectionMatrix() const;
  Mat4 worldToCameraMatrix() const;
  // Ray from the camera through a screen point in pixels (origin bottom-left).
  Ray ScreenPointToRay(Vec2 pixel) const;
  // Pixels (x, y) and z = distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // Pixel point and distance z in front of the camera back to the world.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;

  // The first enabled camera on an object named "Main Camera", else any camera.
  static Camera* main(const Engine& engine);
};

}  // namespace qh
