#pragma once
// The main menu "MainMenu" and the gallery "Gallery".
namespace qh {

class Scene;
class SceneManager;

void RegisterMenuScenes(SceneManager& scenes);
void BuildMainMenuScene(Scene& scene);
void BuildGalleryScene(Scene& scene);

// The launch counter counts launches: only the first menu of a process carries the
// GameManager. Tests start a new "process" with this.
void ResetLaunchForTests();

}  // namespace qh
