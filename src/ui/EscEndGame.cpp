#include "ui/EscEndGame.h"

#include "engine/scene/Engine.h"

namespace qh {

void EscEndGame::Update() {
  if (input().GetKey(Key::Escape)) engine().Quit();
}

}  // namespace qh
