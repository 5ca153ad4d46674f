#pragma once
// Draws the objects of chosen layers once, with a camera that copies the main camera, into a
// screen-size texture, and shows that texture as a backdrop behind everything the main camera
// draws live; between refreshes those objects are switched off so they cost nothing per frame.
//
// The backdrop is a screen-filling quad at the far end of the main camera's view (a child of
// the backdrop object, which follows the main camera on every refresh). The backdrop camera
// stays disabled; a refresh asks the backend for one render of it in the current frame, and
// the layer objects are switched off again at the end of that frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Mat4.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/scene/Component.h"

namespace qh {

class SceneObject;
class Texture;

class AutoBackground : public Component {
 public:
  qh::Camera* Camera = nullptr;       // the main camera
  unsigned BackgroundLayer = 0;       // layer mask drawn into the backdrop
  // Makes the backdrop object (the template); the default makes a bare object whose quad
  // is added by GenerateElements.
  std::function<SceneObject*(Scene&)> AutoBackgroundGO;
  std::string PostEffects;            // post-processing profile the backdrop copies; may be empty
  bool autoEnableLayerObjects = true;

  SceneObject* backgroundGO = nullptr;
  qh::Camera* backgroundCamera = nullptr;
  std::string backgroundPostPorcessing;
  RenderTexturePtr renderTexture;
  MaterialPtr renderMaterial;
  SceneObject* backgroundImage = nullptr;  // the quad that shows renderTexture

  // Distance of the backdrop quad in front of the camera, as a share of the far clip.
  static constexpr float kImageDepthShare = 0.9f;

  void Start() override;
  void LateUpdate() override;

  void GenerateElements();
  void RefreshBackgroundCamera();
  void RefreshBackgroundCameraBeh();
  void RefreshImage();
  void EnableAutoBackground();
  void DisableAutoBackground();
  void EnableAllObjectsOfLayerMask(bool enable);
  // An object of the backdrop's layers that moves now and then (a tailstock following the
  // piece's end): when its place or its being shown changes, the backdrop is drawn again. It
  // must live as long as this component.
  void RedrawWhenMoved(SceneObject& object);
  // The last rendered backdrop as a new texture (RGBA32), or none before the first render.
  std::shared_ptr<Texture> GetCurrentPicture() const;
  // Copies every setting of one camera into another (adding it to destination when missing).
  static qh::Camera* CopyComponent(const qh::Camera& source, SceneObject& destination);

  // A render has been asked for and the frame that draws it has not ended yet.
  bool renderPending() const { return renderPending_; }
  // Number of backdrop renders completed (a frame with the camera enabled has ended).
  int renderCount() const { return renderCount_; }

 private:
  Routine FinishRender();
  void FitImage();
  // Re-creates renderTexture when the screen size differs from it; true when it did.
  bool FitTextureToScreen();
  // Remembers where the watched objects stand in the picture being rendered; true when any
  // of them stood elsewhere (or was shown or hidden) since the last render.
  bool NoteWatchedPlaces();
  struct Watched {
    SceneObject* object = nullptr;
    Mat4 placed;
    bool shown = false;
  };
  std::vector<Watched> watched_;
  bool renderPending_ = false;
  int renderCount_ = 0;
};

}  // namespace qh
