#include "backend/sdl_gl/SdlGlWindow.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstdio>
#include <cstring>

#ifdef __EMSCRIPTEN__
// In the page's pixel_ratio.js: caps the canvas's pixel ratio and resizes the canvas to it.
extern "C" void quernhollow_cap_pixel_ratio(double ratio);
#endif

#include "backend/gl/GlApi.h"
#include "backend/gl/GlRenderer.h"
#include "backend/sdl_gl/SdlAudio.h"
#include "backend/sdl_gl/SdlInput.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/scene/Engine.h"

namespace qh {

namespace {

SDL_Window* CreateWindow(const WindowOptions& o, int samples) {
  SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
  // The browser's WebGL 2 is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  return SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
}

// The window's icon: a small turned vase with growth rings, drawn here (nothing is loaded).
void SetIcon(SDL_Window* window) {
  constexpr int N = 64;
  std::vector<uint8_t> px(N * N * 4, 0);
  for (int y = 0; y < N; ++y) {
    const float t = static_cast<float>(y) / (N - 1);  // 0 at the top
    const float radius = 0.16f + 0.16f * std::sin(t * 3.3f + 0.35f) + 0.06f * (t > 0.85f ? (t - 0.85f) * 6 : 0);
    for (int x = 0; x < N; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / N - 0.5f;
      if (t < 0.06f || t > 0.97f || std::fabs(u) > radius) continue;
      const float ring = 0.5f + 0.5f * std::sin(std::sqrt(std::fabs(u) / radius) * 14.0f + t * 3.0f);
      const float shade = 0.75f + 0.25f * std::cos(u / radius * 1.5f);
      uint8_t* p = &px[static_cast<size_t>(y * N + x) * 4];
      p[0] = static_cast<uint8_t>((175 + 45 * ring) * shade);
      p[1] = static_cast<uint8_t>((110 + 35 * ring) * shade);
      p[2] = static_cast<uint8_t>((60 + 20 * ring) * shade);
      p[3] = 255;
    }
  }
  if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), N, N, 32, N * 4, SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
}

}  // namespace

struct SdlGlWindow::Impl {
  WindowOptions options;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  SdlInput input;
  SdlAudio audio;
  uint64_t lastCounter = 0;
  bool closed = false;
  bool hidden = false;  // minimised or in the background: no frames
  bool vsync = false;
  int windowedW = 0, windowedH = 0;  // size before going full screen
  int samples = 1;
};

SdlGlWindow::SdlGlWindow() : impl_(std::make_unique<Impl>()) {}

SdlAudio& SdlGlWindow::audio() { return impl_->audio; }

std::unique_ptr<SdlGlWindow> SdlGlWindow::Open(const WindowOptions& options, std::string& error) {
  // A phone's back key must reach the game as a key instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlGlWindow> w(new SdlGlWindow());
  w->impl_->options = options;
  // Without a display SDL falls back to drivers that open no window at all.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
    error = std::string("no display to open a window on (SDL video driver '") + (driver ? driver : "none") +
            "'); set DISPLAY or run under xvfb-run";
    return nullptr;
  }
  w->impl_->samples = std::max(1, options.samples);
  w->impl_->window = CreateWindow(options, w->impl_->samples);
  if (!w->impl_->window && w->impl_->samples > 1) {
    w->impl_->samples = 1;
    w->impl_->window = CreateWindow(options, 1);
  }
  if (!w->impl_->window) {
    error = std::string("cannot open an OpenGL 3.3 window: ") + SDL_GetError();
    return nullptr;
  }
  SetIcon(w->impl_->window);
  w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
  if (!w->impl_->context) {
    error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->impl_->window, w->impl_->context);
#ifdef __EMSCRIPTEN__
  // The browser paces the frames (one per animation frame).
  w->impl_->vsync = true;
#else
  if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0)
    Log::Write(std::string("window: no control over vertical sync (") + SDL_GetError() + "), going on without");
  w->impl_->vsync = options.vsync && SDL_GL_GetSwapInterval() != 0;
#endif
  int got = 0;
  if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got) == 0) w->impl_->samples = std::max(1, got);
  w->renderer_ = std::make_shared<gl::GlRenderer>(false);
  if (!w->renderer_->Init(error)) {
    w->renderer_.reset();
    return nullptr;
  }
#ifdef __EMSCRIPTEN__
  // SDL sized the canvas at the device's full pixel ratio, before the renderer knew its cap.
  quernhollow_cap_pixel_ratio(w->renderer_->quality.maxPixelRatio);
#else
  // OpenGL ES has no switch: a multisampled surface always resolves.
  if (w->impl_->samples > 1) glEnable(GL_MULTISAMPLE);
#endif
  w->impl_->lastCounter = SDL_GetPerformanceCounter();
  return w;
}

SdlGlWindow::~SdlGlWindow() {
  impl_->audio.Close();
  if (impl_->context) {
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    renderer_.reset();
    SDL_GL_DeleteContext(impl_->context);
  }
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  SDL_Quit();
}

void SdlGlWindow::PixelSize(int& w, int& h) const { SDL_GL_GetDrawableSize(impl_->window, &w, &h); }

void SdlGlWindow::Resize(int width, int height) { SDL_SetWindowSize(impl_->window, width, height); }

void SdlGlWindow::UpdateViewSize(Engine& engine) {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(impl_->window, &ww, &wh);
  SDL_GL_GetDrawableSize(impl_->window, &pw, &ph);
  impl_->input.SetViewSize(ww, wh, pw, ph);
  engine.screen.width = pw;
  engine.screen.height = ph;
  float ddpi = 0;
  int display = SDL_GetWindowDisplayIndex(impl_->window);
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
    engine.screen.dpi = ddpi * (ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f);
}

void SdlGlWindow::Attach(Engine& engine) {
  UseRenderBackend(engine, renderer_);
  UpdateViewSize(engine);
  // The mixer guards its own state: the audio thread may pull while the game plays sounds.
  std::shared_ptr<AudioMixer> mixer = AudioMixer::Of(engine);
  std::string note;
  impl_->audio.Open([mixer](float* out, int frames) { mixer->Mix(out, frames); }, note, mixer->outputRate());
  Log::Write("audio: " + note);
}

bool SdlGlWindow::Step(Engine& engine) {
  if (impl_->closed) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // F11 or Alt+Enter: full screen and back, as desktop games do; the game does not see them.
    if (e.type == SDL_KEYDOWN && !e.key.repeat &&
        (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
      ToggleFullscreen();
      continue;
    }
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) impl_->hidden = true;
      if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
          e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
        impl_->hidden = false;
    }
    if (e.type == SDL_APP_DIDENTERBACKGROUND) impl_->hidden = true;
    if (e.type == SDL_APP_DIDENTERFOREGROUND) impl_->hidden = false;
    if (impl_->input.Feed(e, engine.input)) impl_->closed = true;
  }
  if (impl_->closed) return false;
#ifndef __EMSCRIPTEN__
  if (impl_->hidden && impl_->options.fixedDt <= 0) {
    // Nothing to show: the game waits (a phone in the background must not draw at all).
    SDL_WaitEventTimeout(nullptr, 100);
    impl_->lastCounter = SDL_GetPerformanceCounter();
    return true;
  }
#endif
  UpdateViewSize(engine);

  uint64_t now = SDL_GetPerformanceCounter();
  float dt = static_cast<float>(static_cast<double>(now - impl_->lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency()));
  impl_->lastCounter = now;
  // A stall (a dragged window, a breakpoint) must not fling the game forward.
  dt = impl_->options.fixedDt > 0 ? impl_->options.fixedDt : std::clamp(dt, 0.0001f, 0.1f);

  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  if (beforeFrame) beforeFrame(engine);
  engine.Frame(dt);
  impl_->audio.PumpWithoutDevice(dt);
  bool go = !beforePresent || beforePresent(engine);
  SDL_GL_SwapWindow(impl_->window);
  if (!impl_->vsync && impl_->options.fixedDt <= 0) {
    // Without vertical sync a frame takes at least 1/120 s, so that the game does not burn a core.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < 1.0 / 120.0) SDL_Delay(static_cast<Uint32>((1.0 / 120.0 - spent) * 1000.0));
  }
  return go && !engine.quitRequested;
}

void SdlGlWindow::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (!full) SDL_GetWindowSize(impl_->window, &impl_->windowedW, &impl_->windowedH);
  if (SDL_SetWindowFullscreen(impl_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Write(std::string("window: cannot change to full screen: ") + SDL_GetError());
    return;
  }
  // Without a window manager nothing gives the window its old size back.
  if (full && impl_->windowedW > 0) SDL_SetWindowSize(impl_->window, impl_->windowedW, impl_->windowedH);
}

void SdlGlWindow::Run(Engine& engine) {
  while (Step(engine)) {
  }
}

std::string SdlGlWindow::description() const {
  const auto& i = renderer_->info();
  std::string d = std::string(SDL_GetCurrentVideoDriver()) + ", " + i.renderer + ", " + i.version + ", " +
                  (renderer_->screenSamples() > 1 ? std::to_string(renderer_->screenSamples()) + "x multisampling"
                                                  : std::string("no multisampling")) +
                  ", scene at " + std::to_string(static_cast<int>(renderer_->quality.renderScale * 100 + 0.5f)) + " %";
#ifdef __EMSCRIPTEN__
  char ratio[48];
  std::snprintf(ratio, sizeof ratio, ", canvas at most %.2fx", static_cast<double>(renderer_->quality.maxPixelRatio));
  d += ratio;
#endif
  return d;
}

}  // namespace qh
