// The game executable. Until the window backend exists it runs the frame loop headless.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/scene/Engine.h"

int main(int argc, char** argv) {
  int frames = 300;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::atoi(argv[i + 1]);
  std::printf("Quernhollow: no window backend yet; running %d frames of the game loop headless.\n", frames);
  qh::Engine engine;
  for (int i = 0; i < frames && !engine.quitRequested; ++i) engine.Frame(1.0f / 60.0f);
  std::printf("Quernhollow: ran %ld frames (%.2f s of game time).\n", engine.time.frameCount, engine.time.time);
  return 0;
}
