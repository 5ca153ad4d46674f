// The painting scene as built for the game, played headless through its controls and the pointer.
#include <gtest/gtest.h>

#include "backend/null/NullRenderBackend.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "painting/CurrentPaintingBox.h"
#include "painting/ColorToolPanel.h"
#include "painting/Painter.h"
#include "painting/PaintingMaterialGenerator.h"
#include "painting/PaintingSceneController.h"
#include "painting/PaintingToolPanel.h"
#include "painting/PatternToolPanel.h"
#include "profile/WoodProfile.h"
#include "progress/GlobalSceneController.h"
#include "render/WoodMaterial.h"
#include "render/WoodProfileRenderer4Painting.h"
#include "scenes/PaintingScene.h"
#include "support/UiInput.h"

namespace qh {
namespace {

// Loads the painting scene and keeps pointers to the parts the tests drive. The tests run end to
// end: a press or click is sent in, a frame handles it, and the result is read from the layer's
// pixels or the state of the widgets.
class PaintingFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalSceneController::Get().GameState.LevelNr = 0;
    engine.screen = {1280, 720, 96};
    UseRenderBackend(engine, std::make_shared<NullRenderBackend>());
    // An empty scene under the name that PaintingBack leads to, enough to see the switch.
    engine.scenes.Register("Cutting", [](Scene&) {});
    RegisterPaintingScene(engine.scenes);
    engine.scenes.LoadScene("Painting");
    engine.scenes.ApplyPending();
    // The generator fills in its layer when the scene starts, so a frame has to run before the
    // layer is read below.
    Frame();
    scene = engine.scenes.GetSceneByName("Painting");
    ASSERT_TRUE(scene);
    ctl = scene->FindObjectOfType<PaintingSceneController>(true);
    ASSERT_TRUE(ctl);
    gen = ctl->PaintingMaterialGenerator;
    layer = gen->DetailsAlbedoTexture;
    ASSERT_TRUE(layer);
    camera = scene->Find("Main Camera")->GetComponent<Camera>();
    painter = scene->FindObjectOfType<Painter>();
  }
  void Frame() { engine.Frame(1.0f / 60); }
  // A click, and one frame more for what it opened to start.
  void Click(const std::string& name) {
    ASSERT_TRUE(testing::ClickControl(engine, name)) << name;
    Frame();
  }
  // The screen point over the piece's front at a fraction of its length.
  Vec2 OnPiece(float along) {
    // Goes from the profile's own space to the world and then to the screen. The point lies on the
    // axis (y = 0), not on the surface, so the column hit can differ slightly from Column(along);
    // the pixel checks keep a margin for this.
    const WoodProfile& p = *ctl->WoodProfileRenderer->profile;
    Vec3 w = p.sceneObject()->transform.TransformPoint({p.Width * along, 0, 0});
    Vec3 s = camera->WorldToScreenPoint(w);
    return {s.x, s.y};
  }
  // Truncated to a whole column: in a layer 1024 wide, 0.4 gives 409.
  int Column(float along) { return static_cast<int>(along * static_cast<float>(layer->width())); }
  Rgba32 Pixel(int x, int y) const { return layer->GetPixel32(x, y); }

  Engine engine;
  Scene* scene = nullptr;
  PaintingSceneController* ctl = nullptr;
  PaintingMaterialGenerator* gen = nullptr;
  // The layer as it was after the first frame. Strokes change this texture in place; if the
  // generator made a new one, the tests would go on reading the old.
  TexturePtr layer;
  Camera* camera = nullptr;
  Painter* painter = nullptr;
};

TEST_F(PaintingFlow, StartsOnAWoodCopyWornByThePieceWithTheHintForTheFirstLevel) {
  EXPECT_EQ(GlobalSceneController::Get().CurrentSceneControllerName, "PaintingSceneController");
  EXPECT_TRUE(ctl->WoodProfileRenderer->Painting);
  auto* mr = ctl->WoodProfileRenderer->sceneObject()->GetComponent<MeshRenderer>();
  // The same texture object, not an equal one: what is painted on the layer shows on the piece
  // without a copy.
  EXPECT_EQ(mr->drawnMaterial()->mainTexture, layer);
  EXPECT_EQ(GlobalSceneController::Get().PaintedTexture, layer);
  const TexturePtr wood = ctl->WoodProfileRenderer->profile->WoodMaterial->MainTexture;
  ASSERT_TRUE(wood);
  EXPECT_EQ(layer->GetPixel32(300, 700), wood->GetPixel32(300, 700));
  EXPECT_EQ(ctl->PaintingToolPanel->GetSelectedItem(), PaintingToolPanel::kNone);
  ASSERT_TRUE(ctl->TipPaint);
  EXPECT_TRUE(ctl->TipPaint->activeSelf());
  testing::TapAt(engine, {5, 5});
  EXPECT_FALSE(ctl->TipPaint->activeSelf()) << "a touch hides the hint";
}

TEST_F(PaintingFlow, AChosenColourPaintsABandThatDeepensWhileTheFingerStays) {
  Click("SelectTool:1");
  SceneObject* palette = scene->FindIncludingInactive("ColorPanel");
  ASSERT_TRUE(palette->activeSelf());
  // Picking the tool only opens the palette; drag painting waits for a colour.
  EXPECT_FALSE(painter->activePainting);
  Click("Color:6");
  EXPECT_FALSE(palette->activeSelf()) << "choosing closes the palette";
  EXPECT_TRUE(painter->activePainting);
  SceneObject* box = scene->Find("CurrentPaintingBox");
  EXPECT_EQ(RectTransform::Of(box)->sizeDelta, box->GetComponent<CurrentPaintingBox>()->Size) << "a finger's size";
  const Rgba chosen = ctl->ColorToolPanel->GetColor();
  auto* swatch = box->transform.GetChild(0)->sceneObject()->GetComponent<Image>();
  EXPECT_EQ(swatch->color, chosen);

  // Hold the finger on the piece at 40 % of its length.
  const Rgba32 before = Pixel(Column(0.4f) + 10, 500);
  // 20 columns to the left of the touch, sampled before the press to show later that the band
  // grows only to the right.
  const Rgba32 outside = Pixel(Column(0.4f) - 20, 500);
  engine.input.QueuePress(OnPiece(0.4f));
  Frame();
  const Rgba32 once = Pixel(Column(0.4f) + 10, 500);
  // The finger does not move, yet the colour is mixed in again as frames pass. At an alpha of 0.7,
  // for example, a gap of 100 to the target falls to 30 and then to 9.
  for (int i = 0; i < 10; ++i) Frame();
  engine.input.QueueRelease();
  Frame();
  const Rgba32 held = Pixel(Column(0.4f) + 10, 500);
  const int target = static_cast<int>(chosen.r * 255);
  // The added 1 lets the first frame leave the byte as it was, in case the wood already has that
  // red, but not move it away from the colour.
  EXPECT_LT(std::abs(once.r - target), std::abs(before.r - target) + 1);
  // Mixed bytes are truncated, so a rising channel can stop just short of its target; the 2 is the
  // slack for that.
  EXPECT_LE(std::abs(held.r - target), 2) << "saturates towards the colour";
  EXPECT_LE(std::abs(held.g - static_cast<int>(chosen.g * 255)), 2);
  EXPECT_EQ(Pixel(Column(0.4f) - 20, 500), outside) << "the band starts at the touch";
  // Rows run around the piece, so the same red in a row far from the first one means a closed
  // ring.
  EXPECT_EQ(Pixel(Column(0.4f) + 10, 20).r, held.r) << "all the way round";

  // The box reopens the palette and stops drag painting until a colour is chosen again.
  Click("CurrentPaintingBox");
  EXPECT_TRUE(palette->activeSelf());
  EXPECT_FALSE(painter->activePainting);
  // A place no stroke has touched yet, where stray paint would show.
  const Rgba32 at = Pixel(Column(0.7f) + 5, 300);
  engine.input.QueuePress(OnPiece(0.7f));
  Frame();
  Frame();
  engine.input.QueueRelease();
  Frame();
  EXPECT_EQ(Pixel(Column(0.7f) + 5, 300), at);
}

// Unlike a colour, a pattern leaves drag painting off, and one tap puts down one stamp. The test
// collects the bounds of the changed pixels and compares them with the column the touch ray meets.
TEST_F(PaintingFlow, APatternIsStampedWhereTheFingerIsLiftedAndThePickerStaysOpen) {
  Click("SelectTool:2");
  Click("Pattern:1");
  SceneObject* picker = scene->FindIncludingInactive("PatternPanel");
  EXPECT_TRUE(picker->activeSelf());
  EXPECT_FALSE(painter->activePainting);
  auto* patterns = picker->GetComponent<PatternToolPanel>();
  EXPECT_EQ(patterns->SelectedItem, 1);
  EXPECT_EQ(scene->Find("Pattern:1")->GetComponent<Image>()->color, ToolPanel::kChosenTint);
  EXPECT_EQ(scene->Find("Pattern:0")->GetComponent<Image>()->color, (Rgba{1, 1, 1, 1}));
  std::vector<Rgba32> before = layer->GetPixels32();
  testing::TapAt(engine, OnPiece(0.6f));
  std::vector<Rgba32> after = layer->GetPixels32();
  // The stamp covers at most the pattern's width of columns from near the touch (the ray
  // meets the surface a little off the axis point aimed at), up the whole height.
  const int w = patterns->GetPattern()->width();
  // The bounds start inverted, so the first changed pixel sets both ends of each range.
  int lo = layer->width(), hi = -1, changed = 0, rowsLo = layer->height(), rowsHi = -1;
  for (int y = 0; y < layer->height(); ++y)
    for (int x = 0; x < layer->width(); ++x) {
      const size_t i = static_cast<size_t>(y * layer->width() + x);
      if (before[i] == after[i]) continue;
      ++changed;
      lo = std::min(lo, x);
      hi = std::max(hi, x);
      rowsLo = std::min(rowsLo, y);
      rowsHi = std::max(rowsHi, y);
    }
  EXPECT_GT(changed, 1000);
  RaycastHit hit;
  // Repeats the tap's own ray to learn which texture column it met. The mask has a single bit set,
  // so only colliders on the paintable layer count.
  ASSERT_TRUE(Physics::Raycast(engine, camera->ScreenPointToRay(OnPiece(0.6f)), hit, 100, 1 << kPaintablePieceLayer));
  const int x0 = static_cast<int>(hit.textureCoord.x * static_cast<float>(layer->width()));
  EXPECT_GE(lo, x0);
  EXPECT_LT(hi, x0 + w);
  // The changes must come within 64 rows of both edges. That leaves room for clear pixels in the
  // pattern and for a strip at the top too low for another whole copy.
  EXPECT_LT(rowsLo, 64);
  EXPECT_GE(rowsHi, layer->height() - 64);
  // A tap on a widget lying over the piece is the widget's, not a stamp.
  RectTransform* cover = CreateStretched(*scene, "Cover", scene->Find("PaintingCanvas"));
  // Almost clear to the eye, but still an Image that takes the pointer.
  cover->sceneObject()->AddComponent<Image>()->color = {0, 0, 0, 0.1f};
  Frame();
  before = layer->GetPixels32();
  testing::TapAt(engine, OnPiece(0.6f));
  EXPECT_EQ(layer->GetPixels32(), before);
}

TEST_F(PaintingFlow, OilsAndCarvingLeaveThePieceAlone) {
  for (const char* tool : {"SelectTool:0", "SelectTool:3"}) {
    Click(tool);
    const std::vector<Rgba32> before = layer->GetPixels32();
    // Both gestures are tried, because a colour paints while the finger is down and a pattern when
    // it is lifted.
    testing::TapAt(engine, OnPiece(0.5f));
    engine.input.QueuePress(OnPiece(0.5f));
    Frame();
    engine.input.QueueRelease();
    Frame();
    EXPECT_EQ(layer->GetPixels32(), before) << tool;
  }
}

TEST_F(PaintingFlow, DoneHandsTheLayerOverAndBackReturnsToTurning) {
  Click("SelectTool:1");
  Click("Color:0");
  engine.input.QueuePress(OnPiece(0.3f));
  Frame();
  engine.input.QueueRelease();
  Frame();
  Click("PaintingDone");
  const auto& rep = GlobalSceneController::Get().PaintingMatRepresentation;
  ASSERT_TRUE(rep);
  // The layer itself is handed over, so the finished piece shows the strokes without another copy.
  EXPECT_EQ(rep->mainTexture, layer);
  // No finished-piece scene here: the painting goes on.
  EXPECT_EQ(engine.scenes.activeScene(), scene);
  Click("PaintingBack");
  EXPECT_EQ(engine.scenes.activeScene()->name(), "Cutting");
}

}  // namespace
}  // namespace qh
