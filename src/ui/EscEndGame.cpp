/*
 * Polls the Escape key in Update and quits the engine where the platform allows it.
 */
#include "ui/EscEndGame.h"

#include "engine/io/PlatformServices.h"
#include "engine/scene/Engine.h"

namespace qh {

void EscEndGame::Update() {
  if (input().GetKey(Key::Escape) && PlatformServicesOf(engine()).canQuit()) engine().Quit();
}

}  // namespace qh
