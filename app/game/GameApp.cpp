#include "GameApp.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>

#include "GameScenes.h"
#include "backend/null/NullRenderBackend.h"
#include "backend/sdl_gl/SdlGlWindow.h"
#include "engine/core/Log.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PlatformServices.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FrameStats.h"
#include "scenes/ScriptPlayer.h"

namespace qhgame {

namespace {

bool ParseInt(const std::string& s, int& out) {
  try {
    size_t used = 0;
    long v = std::stol(s, &used);
    if (used != s.size() || v < 0 || v > 100000000) return false;
    out = static_cast<int>(v);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

int Fail(const std::string& msg) {
  std::fprintf(stderr, "quernhollow: %s\n", msg.c_str());
  return 1;
}

// Screenshots asked for before a frame are taken once that frame is drawn.
struct PendingShots {
  std::vector<std::string> files;
  std::string error;
  void Take(qh::Engine& engine) {
    if (files.empty()) return;
    qh::RenderBackend* b = qh::CurrentRenderBackend(engine);
    qh::TexturePtr pic = b ? b->ReadScreen() : nullptr;
    for (const std::string& f : files) {
      if (!pic) {
        error = "no picture to save as " + f;
        continue;
      }
      try {
        qh::FileSystem::WriteAllAtomic(f, pic->EncodeToPNG());
        qh::Log::Write("screenshot " + f);
      } catch (const std::exception& e) {
        error = e.what();
      }
    }
    files.clear();
  }
};

// `--fps`: times every frame and prints a summary line once a second of wall time.
class FpsMeter {
 public:
  using Clock = std::chrono::steady_clock;
  // The renderer's share is timed around the engine's render hook.
  void Hook(qh::Engine& engine) {
    auto inner = engine.onRender;
    engine.onRender = [this, inner](qh::Engine& e) {
      const Clock::time_point t = Clock::now();
      if (inner) inner(e);
      render_ += Seconds(t, Clock::now());
    };
    cpuStart_ = std::clock();
  }
  void FrameStart() {
    const Clock::time_point now = Clock::now();
    if (started_) {
      stats_.Add({Seconds(frameStart_, now), render_, Seconds(presentStart_, now)});
      if (stats_.covered() >= 1.0) {
        const std::clock_t c = std::clock();
        const double cpu = c == static_cast<std::clock_t>(-1) ? -1 : static_cast<double>(c - cpuStart_) / CLOCKS_PER_SEC;
        cpuStart_ = c;
        std::printf("%s\n", stats_.TakeSummary(cpu).Line().c_str());
        std::fflush(stdout);
      }
    }
    started_ = true;
    frameStart_ = now;
    render_ = 0;
  }
  void BeforePresent() { presentStart_ = Clock::now(); }

 private:
  static double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }
  qh::FrameStats stats_;
  bool started_ = false;
  Clock::time_point frameStart_, presentStart_;
  double render_ = 0;
  std::clock_t cpuStart_ = 0;
};

}  // namespace

bool ParseGameOptions(const std::vector<std::string>& args, GameOptions& o, std::string& error) {
  bool framesGiven = false, windowForced = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--frames") {
      if (!value(v)) return false;
      if (!ParseInt(v, o.frames)) {
        error = "--frames needs a count of frames, not '" + v + "'";
        return false;
      }
      framesGiven = true;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--scene") {
      if (!value(o.scene)) return false;
    } else if (a == "--size") {
      if (!value(v)) return false;
      size_t x = v.find('x');
      if (x == std::string::npos || !ParseInt(v.substr(0, x), o.width) || !ParseInt(v.substr(x + 1), o.height) ||
          o.width < 16 || o.height < 16 || o.width > 16384 || o.height > 16384) {
        error = "--size needs WIDTHxHEIGHT in pixels, not '" + v + "'";
        return false;
      }
    } else if (a == "--fps") {
      o.fps = true;
    } else if (a == "--window") {
      windowForced = true;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  // --frames alone is the headless run; a picture or a script needs the window.
  o.window = windowForced || !framesGiven || !o.screenshot.empty() || !o.script.empty();
  if (!o.screenshot.empty() && !framesGiven) o.frames = 60;
  return true;
}

int RunGame(const GameOptions& o) {
  std::unique_ptr<qh::ScriptPlayer> script;
  if (!o.script.empty()) {
    try {
      script = std::make_unique<qh::ScriptPlayer>(qh::LoadScriptFile(o.script));
    } catch (const std::exception& e) {
      return Fail(e.what());
    }
  }

  std::unique_ptr<qh::SdlGlWindow> window;
  if (o.window) {
    qh::WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    // Recorded runs advance the game by the same step every frame, whatever the machine.
    if (o.frames >= 0 || script) wo.fixedDt = 1.0f / 60.0f;
    // Measured frame rates show what the machine can draw, not the display's refresh.
    if (o.fps) wo.vsync = false;
    std::string err;
    window = qh::SdlGlWindow::Open(wo, err);
    if (!window) return Fail(err + " (--frames N alone runs headless)");
  }

  qh::Engine engine;
  engine.SetService<qh::PlatformServices>(std::make_shared<qh::DesktopPlatformServices>());
  RegisterGameScenes(engine.scenes);
  const std::string start = o.scene.empty() ? StartScene(engine.scenes) : o.scene;
  if (!engine.scenes.IsRegistered(start)) return Fail("no scene named '" + start + "'");
  if (window) {
    window->Attach(engine);
    qh::Log::Write("window: " + window->description());
  } else {
    engine.screen.width = o.width;
    engine.screen.height = o.height;
    qh::UseRenderBackend(engine, std::make_shared<qh::NullRenderBackend>());
  }
  engine.scenes.LoadScene(start);
  engine.scenes.ApplyPending();

  std::unique_ptr<FpsMeter> fps;
  if (o.fps) {
    fps = std::make_unique<FpsMeter>();
    fps->Hook(engine);
  }
  PendingShots shots;
  if (script) {
    script->screenshot = [&shots](const std::string& file, std::string& error) {
      // Fail now on a path that cannot be written rather than after the frame.
      std::ofstream probe(file, std::ios::binary | std::ios::app);
      if (!probe) {
        error = "cannot write " + file;
        return false;
      }
      shots.files.push_back(file);
      return true;
    };
    script->onStep = [](const std::string& s) { qh::Log::Write("script: " + s); };
  }

  long frames = 0;
  auto before = [&](qh::Engine& e) {
    if (fps) fps->FrameStart();
    if (script) script->BeforeFrame(e);
  };
  // After each drawn frame: screenshots, the frame budget, the script's end.
  auto after = [&](qh::Engine& e) {
    if (fps) fps->BeforePresent();
    ++frames;
    const bool last = o.frames >= 0 && frames >= o.frames;
    if (last && !o.screenshot.empty()) shots.files.push_back(o.screenshot);
    shots.Take(e);
    if (!shots.error.empty()) return false;
    if (script && script->failed()) return false;
    return !last;
  };

  if (window) {
    window->beforeFrame = before;
    window->beforePresent = after;
    window->Run(engine);
  } else {
    bool go = o.frames != 0;
    while (go && !engine.quitRequested) {
      before(engine);
      engine.Frame(1.0f / 60.0f);
      go = after(engine);
    }
  }
  ReportAtEnd(engine);
  if (!shots.error.empty()) return Fail(shots.error);
  if (script && script->failed()) return Fail(script->error());
  std::printf("Quernhollow: %ld frames (%.2f s of game time) in %s.\n", frames, static_cast<double>(engine.time.time),
              window ? "a window" : "headless mode");
  return 0;
}

}  // namespace qhgame
