#pragma once
// The scenes the game registers, and the one it starts in.
#include <string>

namespace qh {
class Engine;
class SceneManager;
}

namespace qhgame {

void RegisterGameScenes(qh::SceneManager& scenes);
// "MainMenu"; without it "Cutting", else the spinning showcase.
std::string StartScene(const qh::SceneManager& scenes);
// Lines for the log when the game ends (the state of the piece on the lathe, if any).
void ReportAtEnd(const qh::Engine& engine);

}  // namespace qhgame
