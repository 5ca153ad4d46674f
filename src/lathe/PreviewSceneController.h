#pragma once
// Runs the scene "Preview", loaded on top of the turning scene: shows the piece on its own
// and hands control back to the turning scene.
#include "engine/scene/Component.h"

namespace qh {

class CuttingSceneController;
class WoodProfile;

class PreviewSceneController : public Component {
 public:
  qh::WoodProfile* WoodProfile = nullptr;  // the preview's own piece
  qh::CuttingSceneController* CuttingSceneController = nullptr;  // found at start

  void Start() override;
  void Back();
};

}  // namespace qh
