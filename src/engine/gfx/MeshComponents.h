#pragma once
// The mesh holder and the renderer of a scene object. A backend draws an active object that
// has both, with the renderer's drawnMaterial(), on the object's layer.
#include <functional>
#include <memory>

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/scene/Component.h"

namespace qh {

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
};

class MeshRenderer : public Component {
 public:
  // The shared material, as assigned.
  MaterialPtr sharedMaterial() const { return shared_; }
  void SetSharedMaterial(MaterialPtr m) {
    shared_ = std::move(m);
    instance_.reset();
  }
  // This renderer's own copy, made on first use; changing it leaves other renderers alone.
  MaterialPtr material() {
    if (!instance_ && shared_) instance_ = std::make_shared<Material>(*shared_);
    return instance_;
  }
  // Assigning the material replaces the copy too.
  void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }
  // What is drawn: the copy if one was made, else the shared material.
  MaterialPtr drawnMaterial() const { return instance_ ? instance_ : shared_; }
  bool castShadows = true;

  // Lighter stand-ins for the filter's mesh, drawn in its place (a turned piece with fewer
  // rings where its outline is straight) and in the shadow pass. They are used only while the
  // filter's mesh is the one they were made from, unchanged since, so a stale one never shows.
  struct StandIns {
    std::shared_ptr<Mesh> draw, shadow;  // either may be null: the filter's mesh is drawn
    const Mesh* of = nullptr;
    uint64_t ofVersion = 0;
    // Set by whoever laid the mesh out: makes the stand-ins for `pending` at the version it
    // left it, when that is first drawn, so rebuilding the mesh costs no more than the mesh
    // and several rebuilds between two frames make them once.
    std::function<void(const Mesh&, StandIns&)> make;
    const Mesh* pending = nullptr;
    uint64_t pendingVersion = 0;
    void Update(const Mesh& mesh) {
      if (!make || pending != &mesh || pendingVersion != mesh.version()) return;
      pending = nullptr;
      make(mesh, *this);
    }
  };
  StandIns standIns;

 private:
  MaterialPtr shared_;
  MaterialPtr instance_;
};

}  // namespace qh
