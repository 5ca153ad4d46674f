#pragma once
// The scene-wide entry point for on-screen messages.
#include <string>

#include "engine/scene/Component.h"

namespace qh {

class Statement;

class GameStatements : public Component {
 public:
  qh::Statement* Statement = nullptr;
  // The instance that started last; cleared when it goes away.
  static GameStatements* Current;

  // Shows text for `time` seconds on Current's message display; does nothing (and logs)
  // when no scene has one.
  static void ShowStatement(const std::string& text, float time);
  // For a message said just before its scene is left (it would go with it): shown by the next
  // scene that starts a message display.
  static void ShowInNextScene(const std::string& text, float time);

  void Start() override;
  void OnDestroy() override;
  ~GameStatements() override;
};

}  // namespace qh
