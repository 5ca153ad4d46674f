/*
 * Turns a text script into checked steps and plays them into the engine's input queue. Parsing
 * throws at the first bad line, so no partial list comes back. Playing goes one BeforeFrame call
 * at a time: it first settles what an earlier step left open (the release of a click, a held key,
 * a running wait), then starts steps until one needs a later frame. A failure while playing does
 * not throw; it fills error_, and from then on BeforeFrame does nothing.
 */
#include "scenes/ScriptPlayer.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/scene/Engine.h"
#include "engine/ui/Controls.h"

namespace qh {

namespace {

// Splits at whitespace with no quoting, so a name or file given as an argument cannot contain a
// space; a blank line gives an empty list.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream in(line);
  std::string s;
  while (in >> s) w.push_back(s);
  return w;
}

enum class NumberRead { Ok, NotANumber, TooLarge };

// Plain decimal numbers only ("0.5", "2", "-1e-3"); rejects "0.5x", "nan", "inf", and values
// beyond the float range, whose conversion would be undefined.
NumberRead ParseNumber(const std::string& s, float& out) {
  if (s.empty()) return NumberRead::NotANumber;
  const char* b = s.c_str();
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(b, &end);
  // strtod stops at the first character it cannot use, so "0.5x" ends early; the loop below
  // refuses what it takes whole, such as "inf" or "0x10".
  if (end != b + s.size()) return NumberRead::NotANumber;
  for (char c : s)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return NumberRead::NotANumber;
  // Tested before errno so that overflow gets its own answer: 1e999 sets ERANGE too, but its
  // infinite result is caught here, as is 1e39, which fits a double but not a float. What ERANGE
  // still catches below is underflow such as 1e-400, reported as NotANumber.
  if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return NumberRead::TooLarge;
  if (errno == ERANGE || !std::isfinite(v)) return NumberRead::NotANumber;
  out = static_cast<float>(v);
  return NumberRead::Ok;
}

std::string Where(int line, const std::string& text) { return "script line " + std::to_string(line) + " '" + text + "'"; }

}  // namespace

std::vector<ScriptStep> ParseScript(std::string_view text) {
  std::vector<ScriptStep> steps;
  std::istringstream in{std::string(text)};
  std::string raw;
  int lineNr = 0;
  while (std::getline(in, raw)) {
    ++lineNr;
    // LoadScriptFile reads in binary, so Windows line ends keep their '\r'; left in, it would end
    // up in s.text and in the messages that quote it.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    auto w = Words(raw);
    if (w.empty() || w[0][0] == '#') continue;
    ScriptStep s;
    s.line = lineNr;
    s.text = raw.substr(raw.find_first_not_of(" \t"));
    auto bad = [&](const std::string& why) { return ScriptError(Where(lineNr, s.text) + ": " + why); };
    auto args = [&](size_t n, const char* usage) {
      if (w.size() != n + 1) throw bad(std::string("expected '") + usage + "'");
    };
    auto number = [&](const std::string& a, float& out) {
      switch (ParseNumber(a, out)) {
        case NumberRead::Ok: return;
        case NumberRead::NotANumber: throw bad("'" + a + "' is not a number");
        case NumberRead::TooLarge: throw bad("'" + a + "' is too large");
      }
    };
    auto fraction = [&](const std::string& a, float& out) {
      number(a, out);
      if (out < 0 || out > 1) throw bad("'" + a + "' is outside the window (0 to 1)");
    };
    auto duration = [&](const std::string& a, float& out) {
      number(a, out);
      if (out < 0) throw bad("'" + a + "' is a negative time");
    };
    const std::string& cmd = w[0];
    if (cmd == "wait") {
      args(1, "wait SECONDS");
      s.kind = ScriptStep::Kind::Wait;
      duration(w[1], s.seconds);
    } else if (cmd == "press" || cmd == "move") {
      args(2, cmd == "press" ? "press X Y" : "move X Y");
      s.kind = cmd == "press" ? ScriptStep::Kind::Press : ScriptStep::Kind::Move;
      fraction(w[1], s.point.x);
      fraction(w[2], s.point.y);
    } else if (cmd == "release") {
      args(0, "release");
      s.kind = ScriptStep::Kind::Release;
    } else if (cmd == "click") {
      args(1, "click NAME");
      s.kind = ScriptStep::Kind::Click;
      s.name = w[1];
    } else if (cmd == "key") {
      args(2, "key NAME SECONDS");
      s.kind = ScriptStep::Kind::Key;
      if (!KeyFromName(w[1], s.key)) throw bad("unknown key '" + w[1] + "'");
      duration(w[2], s.seconds);
    } else if (cmd == "screenshot") {
      args(1, "screenshot FILE.png");
      s.kind = ScriptStep::Kind::Screenshot;
      s.name = w[1];
      // At least one character must precede the extension: "a.png" passes, ".png" does not. The
      // size test goes first because size() - 4 would wrap around for a shorter name.
      if (s.name.size() < 5 || s.name.compare(s.name.size() - 4, 4, ".png") != 0)
        throw bad("the picture file must end in .png");
    } else if (cmd == "scene") {
      // Goes on to a scene as its controls would, for runs past a scene that does not exist yet.
      args(1, "scene NAME");
      s.kind = ScriptStep::Kind::Scene;
      s.name = w[1];
    } else if (cmd == "wheel") {
      args(1, "wheel NOTCHES");
      s.kind = ScriptStep::Kind::Wheel;
      number(w[1], s.seconds);
      if (s.seconds < -100 || s.seconds > 100) throw bad("'" + w[1] + "' is outside -100 to 100 notches");
    } else if (cmd == "quit") {
      args(0, "quit");
      s.kind = ScriptStep::Kind::Quit;
    } else {
      throw bad("unknown step '" + cmd + "'");
    }
    steps.push_back(std::move(s));
  }
  return steps;
}

std::vector<ScriptStep> LoadScriptFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw ScriptError("cannot read the script '" + path + "'");
  std::ostringstream ss;
  ss << f.rdbuf();
  return ParseScript(ss.str());
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {
  locateControl = [](Engine& engine, const std::string& name, Vec2& pixel) {
    Rect r;
    if (!ControlScreenRect(engine, name, r)) return false;
    pixel = r.center();
    return true;
  };
}

Vec2 ScriptPlayer::ToPixels(const Engine& engine, Vec2 f) {
  // Uses the screen size at the time of the step: {0.5, 0.25} on 1280 by 720 becomes {640, 180}.
  return {f.x * static_cast<float>(engine.screen.width), f.y * static_cast<float>(engine.screen.height)};
}

void ScriptPlayer::Fail(const ScriptStep& s, const std::string& why) { error_ = Where(s.line, s.text) + ": " + why; }

void ScriptPlayer::BeforeFrame(Engine& engine) {
  if (failed()) return;
  float now = engine.time.time;
  // A click takes two calls: its press went out in the previous one and the release goes out now.
  // The return keeps the next step for the call after, so its input does not share a frame with
  // the release.
  if (clickPending_) {
    engine.input.QueueRelease();
    clickPending_ = false;
    return;
  }
  // The key goes up on the first later call at or past keyUntil_, so even "key R 0" holds it for
  // one frame.
  if (keyHeld_) {
    if (now + 1e-5f < keyUntil_) return;
    engine.input.QueueKey(heldKey_, false);
    keyHeld_ = false;
    return;
  }
  if (waiting_) {
    // A small tolerance keeps "wait 1" at 60 frames despite float sums of 1/60.
    if (now + 1e-5f < waitUntil_) return;
    waiting_ = false;
  }
  while (next_ < steps_.size() && !failed()) {
    // next_ moves on before the step runs, so stepIndex() already counts a step that is under way
    // or has failed.
    const ScriptStep& s = steps_[next_++];
    if (onStep) onStep("line " + std::to_string(s.line) + ": " + s.text);
    if (!Run(engine, s)) return;
  }
}

// Returning true lets BeforeFrame start the next step in the same call; of the kinds below only a
// wait of zero does so. Run is reached only with no click, key or wait pending, so a step can set
// those fields without losing an earlier one.
bool ScriptPlayer::Run(Engine& engine, const ScriptStep& s) {
  float now = engine.time.time;
  switch (s.kind) {
    case ScriptStep::Kind::Wait:
      if (s.seconds <= 0) return true;
      waiting_ = true;
      waitUntil_ = now + s.seconds;
      return false;
    case ScriptStep::Kind::Press:
      engine.input.QueuePress(ToPixels(engine, s.point));
      return false;
    case ScriptStep::Kind::Move:
      engine.input.QueueMouseMove(ToPixels(engine, s.point));
      return false;
    case ScriptStep::Kind::Release:
      engine.input.QueueRelease();
      return false;
    case ScriptStep::Kind::Wheel:
      engine.input.QueueMouseWheel({0, s.seconds});
      return false;
    case ScriptStep::Kind::Click: {
      Vec2 pixel;
      if (!locateControl) {
        Fail(s, "controls cannot be located in this run");
        return false;
      }
      // The control is looked up when the step starts, not at parse time, so a click may name one
      // that an earlier step brought up.
      if (!locateControl(engine, s.name, pixel)) {
        Fail(s, "no active control named '" + s.name + "'");
        return false;
      }
      engine.input.QueuePress(pixel);
      clickPending_ = true;
      return false;
    }
    case ScriptStep::Kind::Key:
      engine.input.QueueKey(s.key, true);
      keyHeld_ = true;
      heldKey_ = s.key;
      keyUntil_ = now + s.seconds;
      return false;
    case ScriptStep::Kind::Screenshot: {
      std::string why;
      if (!screenshot) {
        Fail(s, "screenshots are not available in this run");
        return false;
      }
      if (!screenshot(s.name, why)) {
        Fail(s, why.empty() ? "the picture could not be saved" : why);
        return false;
      }
      // The picture is of the coming frame: the next step's input waits for the one after.
      return false;
    }
    case ScriptStep::Kind::Quit:
      engine.Quit();
      return false;
    case ScriptStep::Kind::Scene:
      if (!engine.scenes.IsRegistered(s.name)) {
        Fail(s, "no scene named '" + s.name + "'");
        return false;
      }
      engine.scenes.LoadScene(s.name);
      return false;
  }
  return true;
}

}  // namespace qh
