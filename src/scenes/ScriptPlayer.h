#pragma once
// Timed input steps read from a text file, played into the engine's input queue one frame at a
// time. Used by `quernhollow --script FILE` in the real window and by scene tests headless.
//
//   wait SECONDS        let game time pass
//   press X Y           pointer down at (X, Y), fractions of the window from its bottom-left
//   move X Y            pointer to (X, Y); a move while pressed is a drag
//   release             pointer up
//   click NAME          press and release the control whose scene object is NAME
//   key NAME SECONDS    hold a key (names of engine/input/Input.h, e.g. "R", "Escape")
//   wheel NOTCHES       turn the mouse wheel (positive scrolls up)
//   screenshot FILE.png save the window's picture
//   quit                end the game
//
// Blank lines and lines starting with '#' are ignored.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/input/Input.h"

namespace qh {

class Engine;

struct ScriptStep {
  enum class Kind { Wait, Press, Move, Release, Click, Key, Screenshot, Quit, Scene, Wheel };
  Kind kind = Kind::Wait;
  float seconds = 0;      // wait, key; the notches of wheel
  Vec2 point;             // press, move: fractions of the window
  std::string name;       // click: object name; screenshot: file; scene: scene name
  qh::Key key = qh::Key::Escape;
  int line = 0;           // 1-based line in the script
  std::string text;       // the line as written
};

// A script that cannot be read or played; what() names the line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws ScriptError for the first line that is not a valid step.
std::vector<ScriptStep> ParseScript(std::string_view text);
// Reads and parses a file; ScriptError when it cannot be read.
std::vector<ScriptStep> LoadScriptFile(const std::string& path);

class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptStep> steps);

  // Pixel centre of the control named name on screen; false when there is none.
  // The default looks for an active object of that name with a widget rectangle.
  std::function<bool(Engine&, const std::string& name, Vec2& pixel)> locateControl;
  // Saves the window's picture; false with a message when it could not be saved.
  std::function<bool(const std::string& file, std::string& error)> screenshot;
  // Every step as it starts ("line 3: press 0.5 0.5").
  std::function<void(const std::string&)> onStep;

  // Call once before each Engine::Frame: queues this frame's input and advances the script.
  void BeforeFrame(Engine& engine);

  bool finished() const { return next_ >= steps_.size() && !waiting_ && !clickPending_ && !keyHeld_ && !failed(); }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  size_t stepIndex() const { return next_; }

 private:
  void Fail(const ScriptStep& s, const std::string& why);
  bool Run(Engine& engine, const ScriptStep& s);  // false: wait for a later frame
  static Vec2 ToPixels(const Engine& engine, Vec2 fraction);

  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  std::string error_;
  bool waiting_ = false;
  float waitUntil_ = 0;
  bool clickPending_ = false;  // the press of a click went out; release next frame
  bool keyHeld_ = false;
  qh::Key heldKey_ = qh::Key::Escape;
  float keyUntil_ = 0;
};

}  // namespace qh
