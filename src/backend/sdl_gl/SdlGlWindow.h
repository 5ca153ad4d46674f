#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context (through libepoxy), resizable and
// high-DPI aware, its events fed to the engine's input, its sound card to the mixer. It owns
// the frame loop: Step() is the per-frame callback, Run() calls it until the game ends.
// SDL's own types stay in the source (Impl), so the game's main file sees no SDL header.
#include <functional>
#include <memory>
#include <string>

namespace qh {

class Engine;
class SdlAudio;
namespace gl {
class GlRenderer;
}

struct WindowOptions {
  std::string title = "Quernhollow";
  int width = 1280, height = 720;  // in screen points
  bool hidden = false;
  bool vsync = true;
  int samples = 1;        // of the window itself; the renderer multisamples its own scene target
  float fixedDt = 0;      // > 0: every frame advances the game by this much (recordings, tests)
};

class SdlGlWindow {
 public:
  // Null and a one-line reason when there is no display or no OpenGL 3.3.
  static std::unique_ptr<SdlGlWindow> Open(const WindowOptions& options, std::string& error);
  ~SdlGlWindow();
  SdlGlWindow(const SdlGlWindow&) = delete;
  SdlGlWindow& operator=(const SdlGlWindow&) = delete;

  // Makes the window's renderer draw the engine's frames, its size the engine's screen and
  // the sound card play the engine's mixer (AudioMixer::Of), or the null device without one.
  void Attach(Engine& engine);

  // One frame: events, `beforeFrame`, the engine's frame, `beforePresent` (the frame is
  // drawn and readable), then the swap. False once the window was closed, the engine asked
  // to quit or `beforePresent` returned false.
  bool Step(Engine& engine);
  // Steps until the game ends.
  void Run(Engine& engine);
  std::function<void(Engine&)> beforeFrame;
  std::function<bool(Engine&)> beforePresent;

  std::shared_ptr<gl::GlRenderer> renderer() const { return renderer_; }
  SdlAudio& audio();
  // "x11, Mesa llvmpipe ..., 4.5 core, 4x MSAA" for the log.
  std::string description() const;
  void PixelSize(int& w, int& h) const;
  // As the player dragging the window's border would.
  void Resize(int width, int height);
  // Full screen on the window's display, or back to the window (F11, Alt+Enter).
  void ToggleFullscreen();

 private:
  struct Impl;
  SdlGlWindow();
  void UpdateViewSize(Engine& engine);
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<gl::GlRenderer> renderer_;
};

}  // namespace qh
