#include "GameApp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>

#include "GameScenes.h"
#include "backend/gl/GlRenderer.h"
#include "backend/null/NullRenderBackend.h"
#include "backend/sdl_gl/SdlGlWindow.h"
#include "engine/core/Log.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PlatformServices.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FrameStats.h"
#include "scenes/ScriptPlayer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "backend/web/BrowserLoop.h"
#include "backend/web/BrowserServices.h"
#include "backend/web/BrowserStorage.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "progress/WoodProfileRepresentation.h"
#include "scenes/TurningScenes.h"
#endif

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
  // The window's renderer, whose draw calls and uploads go on the line too; may be null.
  std::shared_ptr<qh::gl::GlRenderer> renderer;

  void FrameStart() {
    const Clock::time_point now = Clock::now();
    if (started_) {
      stats_.Add({Seconds(frameStart_, now), render_, Seconds(presentStart_, now)});
      if (renderer) {
        const auto& f = renderer->lastFrame();
        draws_ += f.drawCalls;
        triangles_ += static_cast<double>(f.triangles);
        uploaded_ += static_cast<double>(f.uploadedBytes);
        targets_ += f.targetRenders;
      }
      if (stats_.covered() >= 1.0) {
        const std::clock_t c = std::clock();
        const double cpu = c == static_cast<std::clock_t>(-1) ? -1 : static_cast<double>(c - cpuStart_) / CLOCKS_PER_SEC;
        cpuStart_ = c;
        const int n = std::max(1, stats_.count());
        std::string line = stats_.TakeSummary(cpu).Line();
        if (renderer) {
          char buf[160];
          std::snprintf(buf, sizeof buf, "  draws %.0f  triangles %.0fk  uploads %.0f KB  target renders %d",
                        draws_ / n, triangles_ / n / 1000, uploaded_ / n / 1024, targets_);
          line += buf;
        }
        draws_ = triangles_ = uploaded_ = 0;
        targets_ = 0;
        std::printf("%s\n", line.c_str());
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
  double draws_ = 0, triangles_ = 0, uploaded_ = 0;  // sums over the frames of the line
  int targets_ = 0;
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

namespace {

// Everything one run of the game holds. It lives on the heap: in the browser the frame loop
// outlives the function that starts it.
struct Session {
  GameOptions options;
  std::unique_ptr<qh::ScriptPlayer> script;
  std::unique_ptr<qh::SdlGlWindow> window;  // declared before the engine: it goes last
  qh::Engine engine;
  PendingShots shots;
  std::unique_ptr<FpsMeter> fps;
  long frames = 0;

  void BeforeFrame(qh::Engine& e) {
    if (fps) fps->FrameStart();
    if (script) script->BeforeFrame(e);
  }
  // After each drawn frame: screenshots, the frame budget, the script's end.
  bool AfterFrame(qh::Engine& e) {
    if (fps) fps->BeforePresent();
    ++frames;
#ifdef __EMSCRIPTEN__
    if (frames == 1) EM_ASM({
        if (Module['onFirstFrame']) Module['onFirstFrame']();
      });
#endif
    const bool last = options.frames >= 0 && frames >= options.frames;
    if (last && !options.screenshot.empty()) shots.files.push_back(options.screenshot);
    shots.Take(e);
    if (!shots.error.empty()) return false;
    if (script && script->failed()) return false;
    return !last;
  }
  // One frame; false once the run is over.
  bool Frame() {
    if (window) return window->Step(engine);
    if (options.frames == 0 || engine.quitRequested) return false;
    BeforeFrame(engine);
    engine.Frame(1.0f / 60.0f);
    return AfterFrame(engine) && !engine.quitRequested;
  }
  // The end-of-run report; the exit status.
  int Finish() {
    ReportAtEnd(engine);
    if (!shots.error.empty()) return Fail(shots.error);
    if (script && script->failed()) return Fail(script->error());
    std::printf("Quernhollow: %ld frames (%.2f s of game time) in %s.\n", frames, static_cast<double>(engine.time.time),
                window ? "a window" : "headless mode");
    return 0;
  }
};

#ifdef __EMSCRIPTEN__
Session* browserSession = nullptr;  // for the page's calls below; the loop owns it
std::string browserAnswer;          // what the last call returned to the page
#endif

}  // namespace

int RunGame(const GameOptions& o) {
  auto session = std::make_shared<Session>();
  Session& s = *session;
  s.options = o;
  if (!o.script.empty()) {
    try {
      s.script = std::make_unique<qh::ScriptPlayer>(qh::LoadScriptFile(o.script));
    } catch (const std::exception& e) {
      return Fail(e.what());
    }
  }

  if (o.window) {
    qh::WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    // Recorded runs advance the game by the same step every frame, whatever the machine.
    if (o.frames >= 0 || s.script) wo.fixedDt = 1.0f / 60.0f;
    // Measured frame rates show what the machine can draw, not the display's refresh.
    if (o.fps) wo.vsync = false;
    std::string err;
    s.window = qh::SdlGlWindow::Open(wo, err);
    if (!s.window) return Fail(err + " (--frames N alone runs headless)");
  }

  qh::Engine& engine = s.engine;
#ifdef __EMSCRIPTEN__
  engine.SetService<qh::PlatformServices>(std::make_shared<qh::web::BrowserPlatformServices>());
#else
  engine.SetService<qh::PlatformServices>(std::make_shared<qh::DesktopPlatformServices>());
#endif
  RegisterGameScenes(engine.scenes);
  const std::string start = o.scene.empty() ? StartScene(engine.scenes) : o.scene;
  if (!engine.scenes.IsRegistered(start)) return Fail("no scene named '" + start + "'");
  if (s.window) {
    s.window->Attach(engine);
    qh::Log::Write("window: " + s.window->description());
  } else {
    engine.screen.width = o.width;
    engine.screen.height = o.height;
    qh::UseRenderBackend(engine, std::make_shared<qh::NullRenderBackend>());
  }
  engine.scenes.LoadScene(start);
  engine.scenes.ApplyPending();

  if (o.fps) {
    s.fps = std::make_unique<FpsMeter>();
    s.fps->Hook(engine);
    if (s.window) s.fps->renderer = s.window->renderer();
  }
  if (s.script) {
    s.script->screenshot = [&s](const std::string& file, std::string& error) {
      // Fail now on a path that cannot be written rather than after the frame.
      std::ofstream probe(file, std::ios::binary | std::ios::app);
      if (!probe) {
        error = "cannot write " + file;
        return false;
      }
      s.shots.files.push_back(file);
      return true;
    };
    s.script->onStep = [](const std::string& step) { qh::Log::Write("script: " + step); };
  }
  if (s.window) {
    s.window->beforeFrame = [&s](qh::Engine& e) { s.BeforeFrame(e); };
    s.window->beforePresent = [&s](qh::Engine& e) { return s.AfterFrame(e); };
  }

#ifdef __EMSCRIPTEN__
  // The browser calls the frames; the end-of-run report comes from the last one.
  qh::web::PersistDataAfterEveryChange();
  browserSession = session.get();
  qh::web::RunBrowserLoop([session] {
    if (session->Frame()) return true;
    browserSession = nullptr;
    session->Finish();
    return false;
  });
  return 0;
#else
  while (s.Frame()) {
  }
  return s.Finish();
#endif
}

}  // namespace qhgame

#ifdef __EMSCRIPTEN__
// What the page (and the browser test driving it) may ask of the running game, by ccall.
extern "C" {

// "x y w h": the control's rectangle in canvas pixels from the bottom left; empty without one.
EMSCRIPTEN_KEEPALIVE const char* quernhollow_control_rect(const char* name) {
  qh::Rect r;
  qhgame::browserAnswer.clear();
  if (qhgame::browserSession && qh::ControlScreenRect(qhgame::browserSession->engine, name, r))
    qhgame::browserAnswer = std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) + " " +
                            std::to_string(r.height);
  return qhgame::browserAnswer.c_str();
}

// The text the control shows (its first label), e.g. START or STOP; empty without one.
EMSCRIPTEN_KEEPALIVE const char* quernhollow_control_text(const char* name) {
  qhgame::browserAnswer.clear();
  if (qh::SceneObject* o = qhgame::browserSession ? qh::FindControl(qhgame::browserSession->engine, name) : nullptr)
    if (const qh::Text* t = o->GetComponentInChildren<qh::Text>()) qhgame::browserAnswer = t->text;
  return qhgame::browserAnswer.c_str();
}

// Logs the piece as the scene started and as it is now, as a native run does at its end.
EMSCRIPTEN_KEEPALIVE void quernhollow_report() {
  if (qhgame::browserSession) qhgame::ReportAtEnd(qhgame::browserSession->engine);
}

// Stores the piece on the lathe as a new project; its path, or empty (the reason is logged).
EMSCRIPTEN_KEEPALIVE const char* quernhollow_save_piece() {
  qhgame::browserAnswer.clear();
  try {
    if (qhgame::browserSession) qhgame::browserAnswer = qh::SaveTurnedPiece(qhgame::browserSession->engine);
  } catch (const std::exception& e) {
    qh::Log::Write(std::string("cannot save the piece: ") + e.what());
  }
  return qhgame::browserAnswer.c_str();
}

// Puts the last drawn screen into the player's pictures as NAME.jpg through the platform's
// services (a download in the browser); the service's detail line.
EMSCRIPTEN_KEEPALIVE const char* quernhollow_save_screen_to_gallery(const char* name) {
  qhgame::browserAnswer.clear();
  if (!qhgame::browserSession) return qhgame::browserAnswer.c_str();
  qh::Engine& engine = qhgame::browserSession->engine;
  qh::RenderBackend* backend = qh::CurrentRenderBackend(engine);
  qh::TexturePtr screen = backend ? backend->ReadScreen() : nullptr;
  if (!screen) return qhgame::browserAnswer.c_str();
  qh::PlatformResult r =
      qh::PlatformServicesOf(engine).SavePictureToGallery("Quernhollow", std::string(name) + ".jpg", screen->EncodeToJPG());
  qhgame::browserAnswer = (r.ok ? "ok " : "failed ") + r.detail;
  return qhgame::browserAnswer.c_str();
}

// Frames drawn so far.
EMSCRIPTEN_KEEPALIVE long quernhollow_frames() { return qhgame::browserSession ? qhgame::browserSession->frames : -1; }

// The stored projects' file names, one a line.
EMSCRIPTEN_KEEPALIVE const char* quernhollow_projects() {
  qhgame::browserAnswer.clear();
  const std::string dir = qh::WoodProfileRepresentation::projectsDirectory();
  const std::string pattern = std::string("*.") + qh::WoodProfileRepresentation::projectsExtension;
  for (const std::string& f : qh::FileSystem::ListFiles(dir, pattern))
    qhgame::browserAnswer += qh::FileSystem::FileName(f) + "\n";
  return qhgame::browserAnswer.c_str();
}

}  // extern "C"
#endif
