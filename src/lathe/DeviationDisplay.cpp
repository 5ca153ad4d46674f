/*
 * Draws the target outline as a coloured ribbon and writes the score beside it. While shown,
 * Update counts down to the next Refresh, which takes the deviation from FormCompare, turns it
 * into one colour per point, and rebuilds the texture strip and the mesh from the same points.
 * Start must have created the mesh components before anything can be drawn.
 */
#include "lathe/DeviationDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace qh {

void DeviationDisplay::Start() {
  filter_ = GetComponent<MeshFilter>();
  if (!filter_) filter_ = sceneObject()->AddComponent<MeshFilter>();
  renderer_ = GetComponent<MeshRenderer>();
  if (!renderer_) renderer_ = sceneObject()->AddComponent<MeshRenderer>();
  filter_->mesh = std::make_shared<Mesh>();
  filter_->mesh->MarkDynamic();
  renderer_->SetSharedMaterial(std::make_shared<Material>(ShaderKind::Unlit));
  // Applies a state that was chosen before the components existed.
  SetShown(shown_);
}

void DeviationDisplay::SetShown(bool on) {
  shown_ = on;
  if (renderer_) renderer_->enabled = on;
  if (readout) readout->sceneObject()->SetActive(on);
  if (legend) legend->SetActive(on);
  wait_ = 0;
  if (on) Refresh();
}

void DeviationDisplay::Update() {
  if (!shown_) return;
  wait_ -= time().deltaTime;
  if (wait_ > 0) return;
  wait_ = refreshTime;
  Refresh();
}

void DeviationDisplay::Refresh() {
  if (!compare || !filter_) return;
  deviation_ = compare->GetDeviation();
  compare->SetComparePercent();
  const FormCompare::Deviation& d = deviation_;
  // An invalid deviation counts as zero points, which empties the colours and clears the ribbon
  // below.
  const size_t n = d.valid ? d.targetPoints.size() : 0;
  colors_.resize(n);
  for (size_t i = 0; i < n; ++i) colors_[i] = FormCompare::DeviationColor(d.targetDistances[i], d.tolerance);
  if (readout) {
    char score[32];
    std::snprintf(score, sizeof score, "SCORE %.1f", static_cast<double>(compare->GetComparePercent()));
    readout->text = std::string(score) + "\n" + FormCompare::DeviationText(d);
  }

  Mesh& mesh = *filter_->mesh;
  // A single point has no segment to draw.
  if (n < 2) {
    mesh.Clear();
    return;
  }
  // The strip is replaced only when the number of points changes; otherwise its pixels are
  // overwritten.
  if (!strip_ || strip_->width() != static_cast<int>(n)) {
    strip_ = std::make_shared<Texture>(static_cast<int>(n), 1, TextureFormat::RGBA32, false);
    strip_->wrapMode = TextureWrap::Clamp;
    renderer_->material()->mainTexture = strip_;
  }
  for (size_t i = 0; i < n; ++i) strip_->SetPixel(static_cast<int>(i), 0, colors_[i]);
  strip_->Apply();

  // A ribbon along the outline in the display's units, a little in front of the picture.
  const float k = compare->scale > 0 ? 1.0f / compare->scale : 1.0f, half = width * k / 2;
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;
  std::vector<int> triangles;
  vertices.reserve(2 * n);
  uv.reserve(2 * n);
  triangles.reserve(6 * (n - 1));
  for (size_t i = 0; i < n; ++i) {
    // The direction runs from the previous to the next point; at either end the point itself
    // stands in for the missing neighbour.
    const Vec2 a = d.targetPoints[i > 0 ? i - 1 : i] * k, b = d.targetPoints[i + 1 < n ? i + 1 : i] * k;
    Vec2 dir = b - a;
    const float len = dir.magnitude();
    // The direction turned by 90 degrees at unit length: (3, 4) gives (-0.8, 0.6). Coinciding
    // neighbours have no direction and would divide by zero, so they get a fixed one.
    const Vec2 side = len > 0 ? Vec2{-dir.y / len, dir.x / len} : Vec2{0, 1};
    const Vec2 p = d.targetPoints[i] * k;
    // Aims at the pixel's centre, so each point gets its own colour unmixed: four points give
    // 0.125, 0.375, 0.625 and 0.875.
    const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    vertices.push_back({p.x + side.x * half, p.y + side.y * half, -0.02f});
    vertices.push_back({p.x - side.x * half, p.y - side.y * half, -0.02f});
    uv.push_back({u, 0.5f});
    uv.push_back({u, 0.5f});
    if (i + 1 < n) {
      // Each point adds two vertices, so segment i joins 2i and 2i + 1 to the next pair.
      const int v = static_cast<int>(2 * i);
      // Both windings: the display is mirrored in the left view.
      triangles.insert(triangles.end(), {v, v + 2, v + 1, v + 1, v + 2, v + 3, v, v + 1, v + 2, v + 1, v + 3, v + 2});
    }
  }
  mesh.Clear();
  mesh.SetVertices(std::move(vertices));
  mesh.SetUVs(std::move(uv));
  mesh.SetTriangles(std::move(triangles));
}

}  // namespace qh
