#pragma once
// Command line, backend choice and frame loop of the game executable:
//   quernhollow                      the game in a window
//   quernhollow --frames N           N frames headless (null renderer), then exit
//   quernhollow --screenshot F.png   a window; after --frames N (default 60) frames save it
//   quernhollow --script FILE        a window playing the timed input steps of FILE
// Further options: --window (a window even with --frames), --scene NAME, --size WxH, --fps (a line
// each second: frames per second, frame time median and 95th percentile, where the time goes).
#include <string>
#include <vector>

namespace qhgame {

struct GameOptions {
  int frames = -1;            // < 0: until the game ends
  bool window = true;
  std::string screenshot;     // PNG written after the last frame
  std::string script;
  std::string scene;          // empty: StartScene()
  int width = 1280, height = 720;
  bool fps = false;
};

// False with a one-line message for a bad command line.
bool ParseGameOptions(const std::vector<std::string>& args, GameOptions& out, std::string& error);
// Exit status: 0, or 1 after a one-line message on stderr.
int RunGame(const GameOptions& options);

}  // namespace qhgame
