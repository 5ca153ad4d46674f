#pragma once
// The finished-piece scene "Ready": the piece posed in a scenery, the level's score, the
// saved project with its picture, sharing.
namespace qh {

class Camera;
class FormCompare;
class ReadySceneController;
class Scene;
class SceneManager;
class WoodProfile;

// Layer of everything the picture shows (the piece, the sceneries, the logo).
inline constexpr int kReadyLayer = 10;

void RegisterReadyScene(SceneManager& scenes);
void BuildReadyScene(Scene& scene);

// The scene's controller, score and piece once built (null when the scene is not loaded).
struct ReadyObjects {
  ReadySceneController* controller = nullptr;
  FormCompare* score = nullptr;
  WoodProfile* profile = nullptr;
  Camera* camera = nullptr;
};
ReadyObjects FindReadyObjects(const Scene& scene);

}  // namespace qh
