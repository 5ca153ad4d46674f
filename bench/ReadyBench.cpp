// Saving a finished project as the scene "Ready" does on a 1920 x 1080 screen, drawn by the
// GL renderer on EGL: one whole Done() (backdrop render and read-back, crop, the picture's
// JPEG, the thumbnail's resize and JPEG, the project file), with each step's share measured
// on its own in the same scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "backend/egl/EglRenderBackend.h"
#include "content/silhouettes/Silhouettes.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/Engine.h"
#include "presentation/AutoBackground.h"
#include "presentation/ReadySceneController.h"
#include "presentation/ShareClass.h"
#include "progress/GlobalSceneController.h"
#include "progress/WoodProfileRepresentation.h"
#include "scenes/ReadyScenes.h"

namespace {

using Clock = std::chrono::steady_clock;
// Start comes first, end second; swapping them gives a negative figure that would silently lower a
// sum.
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Each pass saves the project twice: once through Done(), which alone makes up the reported time,
// then step by step with the benchmark's clock paused, which feeds only the counters.
void BM_ProjectSaveWithPictures(benchmark::State& state) {
  std::string error;
  auto egl = qh::EglRenderBackend::Create(error);
  if (!egl) {
    state.SkipWithError(("no EGL: " + error).c_str());
    return;
  }
  // Set ahead of the calls below that may look up the data directory; the final 1 replaces a value
  // inherited from the environment.
  setenv("QUERNHOLLOW_DATA_DIR", "/tmp/qh-bench-ready", 1);
  qh::InstallSilhouettes();
  auto& global = qh::GlobalSceneController::Get();
  auto project = std::make_shared<qh::WoodProfileRepresentation>();
  project->MaterialNumber = 3;
  project->Width = 5;
  project->Height = 1.2f;
  project->Points = qhbench::TurnedProfile(60, 5, 1.2f);
  project->Name = "BenchReady";
  global.CurrentWoodProfile = project;
  global.Mode = qh::GameMode::Create;
  global.CurrentSceneControllerName = "Bench";

  qh::Engine engine;
  engine.screen.width = 1920;
  engine.screen.height = 1080;
  qh::UseRenderBackend(engine, egl);
  qh::RegisterReadyScene(engine.scenes);
  engine.scenes.LoadScene("Ready");
  // The scene is looked up and dereferenced right after this, so the queued load has to be carried
  // out here.
  engine.scenes.ApplyPending();
  qh::Scene* scene = engine.scenes.GetSceneByName("Ready");
  qh::ReadyObjects o = qh::FindReadyObjects(*scene);
  for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);
  auto* ab = scene->FindObjectOfType<qh::AutoBackground>(true);
  auto* share = scene->FindObjectOfType<qh::ShareClass>(true);

  double render = 0, crop = 0, jpeg = 0, thumb = 0, xml = 0;
  long n = 0;
  for (auto _ : state) {
    if (!o.controller->Done()) {
      // SkipWithError() does not leave the loop by itself, hence the break.
      state.SkipWithError("Done() failed");
      break;
    }
    state.PauseTiming();
    // The steps of Done() one by one, for their shares.
    auto t0 = Clock::now();
    ab->RefreshImage();
    egl->RenderCamera(engine, *ab->backgroundCamera);
    --ab->backgroundCamera->renderRequests;
    qh::TexturePtr shot = ab->GetCurrentPicture();
    auto t1 = Clock::now();
    // The crop keeps everything from x0 to the right edge at full height: a shot 1920 wide with x0
    // = 364 gives 1920 - 364 = 1556 columns.
    const int x0 = qh::ShareClass::CropStart(shot->width());
    qh::TexturePtr pic = shot->Crop(x0, 0, shot->width() - x0, shot->height());
    auto t2 = Clock::now();
    // SaveTexture() is handed only a path, so the picture has to be in currentTexture before the
    // call.
    share->currentTexture = pic;
    share->SaveTexture(qh::WoodProfileRepresentation::ImagePath("BenchReady"));
    auto t3 = Clock::now();
    const std::string thumbPath = qh::WoodProfileRepresentation::ThumbnailPath("BenchReady");
    // This share covers the file write as well as the resize and encoding, and starts from the
    // cropped picture, not the full shot.
    qh::FileSystem::WriteAllAtomic(thumbPath, qh::ReadySceneController::ThumbnailJpg(*pic, thumbPath));
    auto t4 = Clock::now();
    project->SaveWoodToFile();
    auto t5 = Clock::now();
    // Neighbouring steps share a time stamp, so the five sums leave no gap between t0 and t5.
    render += Ms(t0, t1);
    crop += Ms(t1, t2);
    jpeg += Ms(t2, t3);
    thumb += Ms(t3, t4);
    xml += Ms(t4, t5);
    ++n;
    engine.Frame(1.0f / 60.0f);  // the frame that draws the backdrop again without the logo
    state.ResumeTiming();
  }
  // If the first Done() fails, n is still 0 and the divisions below must be skipped.
  if (n > 0) {
    const double total = render + crop + jpeg + thumb + xml;
    state.counters["render_readback_ms"] = render / static_cast<double>(n);
    state.counters["crop_ms"] = crop / static_cast<double>(n);
    state.counters["jpeg_1556x1080_ms"] = jpeg / static_cast<double>(n);
    state.counters["thumbnail_ms"] = thumb / static_cast<double>(n);
    state.counters["xml_ms"] = xml / static_cast<double>(n);
    // Percentages are of the five steps' sum, not of Done()'s own time. Crop and project file get
    // none, so steps of 6, 1, 2, 0.5 and 0.5 ms show 60, 20 and 5, not 100 in all.
    state.counters["render_share_pct"] = 100 * render / total;
    state.counters["jpeg_share_pct"] = 100 * jpeg / total;
    state.counters["thumbnail_share_pct"] = 100 * thumb / total;
  }
  // The controller outlives this function, so the project and mode set above would otherwise carry
  // over into the next benchmark of the same process.
  qh::GlobalSceneController::ResetForTests();
}
// A fixed count keeps the library from choosing its own number of passes, each of which writes
// real files.
BENCHMARK(BM_ProjectSaveWithPictures)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
