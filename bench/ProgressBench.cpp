// Saving and loading a project, and one live shape score. The save is the whole atomic
// write (temporary file, flush to disk, rename), beside a plain overwrite; the XML-only
// variants show what of it is the document itself.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "engine/core/Log.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/io/FileSystem.h"
#include "engine/io/InvariantNumber.h"
#include "profile/WoodProfile.h"
#include "progress/FormCompare.h"
#include "progress/GlobalSceneController.h"
#include "progress/WoodProfileRepresentation.h"

namespace {

qh::WoodProfileRepresentation SixtyPointProject() {
  qh::WoodProfileRepresentation r;
  r.MaterialNumber = 3;
  r.Width = 4.482334f;
  r.Height = 1.243993f;
  r.Points = qhbench::TurnedProfile(60, r.Width, r.Height);
  r.TransformSimple.position = {-14, -0.57f, 0};
  r.TransformSimple.rotation = {91.08f, 0, 204.2f};
  r.TransformSimple.scale = 1.22f;
  r.Name = "Level005";
  return r;
}

// A private data directory for the file benchmarks; the saved-path log line is dropped.
void UseBenchDataDir() {
  qh::Log::SetSink(nullptr);
  static const std::string dir = "/tmp/qh-bench-" + std::to_string(getpid());
  qh::FileSystem::CreateDirectories(dir);
  setenv("QUERNHOLLOW_DATA_DIR", dir.c_str(), 1);
}

void BM_ProjectSave(benchmark::State& state) {
  UseBenchDataDir();
  qh::WoodProfileRepresentation r = SixtyPointProject();
  for (auto _ : state) benchmark::DoNotOptimize(r.SaveWoodToFile());
}
BENCHMARK(BM_ProjectSave)->Unit(benchmark::kMicrosecond);

// What a save without the crash safety costs: the document written straight over the old
// file, no temporary, no flush to disk.
void BM_ProjectSave_PlainOverwrite(benchmark::State& state) {
  UseBenchDataDir();
  qh::WoodProfileRepresentation r = SixtyPointProject();
  qh::FileSystem::CreateDirectories(qh::WoodProfileRepresentation::projectsDirectory());
  const std::string path = qh::WoodProfileRepresentation::ProjectFilePath("Level005");
  for (auto _ : state) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << r.ToXml();
    benchmark::DoNotOptimize(out.good());
  }
}
BENCHMARK(BM_ProjectSave_PlainOverwrite)->Unit(benchmark::kMicrosecond);

void BM_ProjectLoad(benchmark::State& state) {
  UseBenchDataDir();
  SixtyPointProject().SaveWoodToFile();
  qh::WoodProfileRepresentation r;
  for (auto _ : state) {
    r.LoadWoodFromFile("Level005.xml");
    benchmark::DoNotOptimize(r.Points.data());
  }
}
BENCHMARK(BM_ProjectLoad)->Unit(benchmark::kMicrosecond);

void BM_ProjectToXml(benchmark::State& state) {
  qh::WoodProfileRepresentation r = SixtyPointProject();
  for (auto _ : state) benchmark::DoNotOptimize(r.ToXml());
}
BENCHMARK(BM_ProjectToXml)->Unit(benchmark::kMicrosecond);

// The floor for ToXml: pugixml writing the same document, already built, with the same
// options (no numbers to format, no nodes to make).
void BM_ProjectXmlWriteFloor(benchmark::State& state) {
  const std::string bytes = SixtyPointProject().ToXml();
  pugi::xml_document doc;
  doc.load_buffer(bytes.data(), bytes.size());
  struct Writer : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
  };
  for (auto _ : state) {
    Writer w;
    doc.save(w, "", pugi::format_raw | pugi::format_write_bom | pugi::format_no_declaration, pugi::encoding_utf8);
    benchmark::DoNotOptimize(w.out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ProjectXmlWriteFloor)->Unit(benchmark::kMicrosecond);

// One stored number, the formatting behind every float of a project.
void BM_FormatFloat(benchmark::State& state) {
  const std::vector<qh::Vec2> points = qhbench::TurnedProfile(60, 4.482334f, 1.243993f);
  for (auto _ : state)
    for (const qh::Vec2& p : points) benchmark::DoNotOptimize(qh::InvariantNumber::FormatFloat(p.y));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_FormatFloat);

void BM_ProjectFromXml(benchmark::State& state) {
  std::string bytes = SixtyPointProject().ToXml();
  for (auto _ : state) benchmark::DoNotOptimize(qh::WoodProfileRepresentation::FromXml(bytes, "bench"));
}
BENCHMARK(BM_ProjectFromXml)->Unit(benchmark::kMicrosecond);

void BM_ShapeScore(benchmark::State& state) {
  qh::GlobalSceneController::ResetForTests();
  qh::GlobalSceneController::Get().GameState.LevelNr = 5;
  qh::WoodProfile profile;
  profile.ReplaceAllPoints(qhbench::TurnedProfile(60, 4.482334f, 1.243993f));
  // 201 outline vertices give a 200-point silhouette.
  auto sprite = std::make_shared<qh::Sprite>();
  sprite->name = "bench";
  for (qh::Vec2 p : qhbench::TurnedProfile(201, 4.482334f, 1.2f)) sprite->vertices.push_back(p / qh::FormCompare::defaultScale);
  qh::SpriteRenderer display;
  display.sprite = sprite;
  qh::FormCompare compare;
  compare.spriteDisplay = &display;
  compare.profileToCompare = &profile;
  compare.UpdatedSprite();
  for (auto _ : state) {
    compare.SetComparePercent();
    // The reference overload of DoNotOptimize garbles floats here; hand it a copy.
    benchmark::DoNotOptimize(compare.GetComparePercent());
  }
  state.counters["score"] = benchmark::Counter(static_cast<double>(compare.comparePercent));
}
BENCHMARK(BM_ShapeScore)->Unit(benchmark::kMicrosecond);

}  // namespace
