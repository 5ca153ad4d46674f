// The turning scene's controls as a player meets them on screens of several shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backend/null/NullRenderBackend.h"
#include "control/Knob.h"
#include "cutting/Tool.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lathe/CuttingSceneController.h"
#include "lathe/Lathe.h"
#include "progress/GlobalSceneController.h"
#include "scenes/TurningUi.h"
#include "scenes/TurningScenes.h"
#include "ui/SlidingPanel.h"

using namespace qh;

namespace {

// Every control of the turning scene that a script, a test or the autoplayer presses by name.
const char* const kControls[] = {"StartStopLathe", "OpenTools", "OpenViews", "SetTransparentOnOff", "Preview",
                                 "Painting", "BackToMenu", "ShowMe", "ChangeViewToFront", "ChangeViewToRight",
                                 "ChangeViewToLeft", "ChangeTool:Narrow", "ChangeTool:Right", "ChangeTool:Left",
                                 "ChangeTool:Round", "ChangeTool:Sandpaper", "ChangeTool:Double", "SetType1", "SetType2",
                                 "Undo", "Redo", "ShowDeviation"};

class TurningControls : public ::testing::Test {
 protected:
  void Load(int w, int h) {
    // Several screens in one test: each load starts from a fresh cross-scene state.
    GlobalSceneController::ResetForTests();
    engine.screen = {w, h, 96};
    UseRenderBackend(engine, std::make_shared<NullRenderBackend>());
    RegisterTurningScenes(engine.scenes);
    engine.scenes.LoadScene("Cutting");
    engine.scenes.ApplyPending();
    Frames(2);
    scene = engine.scenes.GetSceneByName("Cutting");
    ctl = scene->FindObjectOfType<CuttingSceneController>(true);
    ASSERT_NE(ctl, nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
  // The on-screen buttons and knobs (active, inside the screen) with their rectangles.
  std::vector<std::pair<std::string, Rect>> ButtonsOnScreen(Scene* in = nullptr) {
    std::vector<std::pair<std::string, Rect>> out;
    for (auto& o : (in ? in : scene)->objects()) {
      if (o->destroyed() || !o->activeInHierarchy() || (!o->GetComponent<Button>() && !o->GetComponent<Knob>())) continue;
      Rect r = o->GetComponent<RectTransform>()->ScreenRect();
      if (r.xMax() <= 0 || r.yMax() <= 0 || r.x >= static_cast<float>(engine.screen.width) ||
          r.y >= static_cast<float>(engine.screen.height))
        continue;
      out.push_back({o->name, r});
    }
    return out;
  }
  void Click(const char* name) {
    ASSERT_TRUE(QueuePressControl(engine, name)) << name;
    Frames(1);
    engine.input.QueueRelease();
    Frames(1);
  }
  Engine engine;
  Scene* scene = nullptr;
  CuttingSceneController* ctl = nullptr;
};

// A 6.4-inch phone of 1080 x 2340 has about 411 pixels per inch: 9 mm are 146 pixels.
TEST_F(TurningControls, EveryControlIsATouchTargetOfNineMillimetresOnAPhone) {
  Load(2340, 1080);
  const float dpi = std::sqrt(2340.0f * 2340 + 1080.0f * 1080) / 6.4f;
  const float minPixels = 9 / 25.4f * dpi;
  for (const char* name : kControls) {
    Rect r;
    ASSERT_TRUE(ControlScreenRect(engine, name, r)) << name;  // opens the drawer that holds it
    EXPECT_GE(r.height, minPixels) << name;
    EXPECT_GE(r.width, minPixels) << name;
    EXPECT_GE(r.x, 0) << name;
    EXPECT_LE(r.xMax(), 2340) << name;
    EXPECT_GE(r.y, 0) << name;
    EXPECT_LE(r.yMax(), 1080) << name;
  }
}

// No two controls overlap, with the drawers closed and with each one open, on screens of 16:9,
// 19.5:9 and 4:3; and the strip itself holds few controls.
TEST_F(TurningControls, NoControlOverlapsAnotherAtCommonShapes) {
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{2340, 1080}, std::pair{1440, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Load(w, h);
    for (const char* open : {"", "OpenTools", "OpenViews"}) {
      SCOPED_TRACE(open);
      if (*open) {
        Click(open);
        Frames(40);
      }
      auto buttons = ButtonsOnScreen();
      if (!*open) {
        size_t inStrip = 0;
        for (const auto& b : buttons) inStrip += b.second.xMax() <= static_cast<float>(w) * qh::kControlStripShare + 1 ? 1 : 0;
        EXPECT_LE(inStrip, 10u) << "the strip holds few large controls";
      }
      for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
          const Rect& a = buttons[i].second;
          const Rect& b = buttons[j].second;
          const bool overlap = a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
          EXPECT_FALSE(overlap) << buttons[i].first << " and " << buttons[j].first;
        }
      // Opening one drawer closed the other.
      int open_ = 0;
      for (SlidingPanel* p : SlidingPanel::panels) open_ += p->slide ? 1 : 0;
      EXPECT_EQ(open_, *open ? 1 : 0);
    }
  }
}

// A tip the game shows never hides a control, at any of the common shapes.
TEST_F(TurningControls, TipsLeaveEveryControlUncovered) {
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{2340, 1080}, std::pair{1440, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Load(w, h);
    const auto buttons = ButtonsOnScreen();
    std::vector<SceneObject*> tips;
    for (auto& o : scene->objects())
      if (!o->destroyed() && o->name.rfind("Tip", 0) == 0 && o->GetComponent<RectTransform>()) tips.push_back(o.get());
    ASSERT_GE(tips.size(), 5u);
    for (SceneObject* tip : tips) {
      tip->SetActive(true);
      Frames(1);
      const Rect t = tip->GetComponent<RectTransform>()->ScreenRect();
      for (const auto& [name, b] : buttons) {
        const bool overlap = t.x < b.xMax() - 0.5f && b.x < t.xMax() - 0.5f && t.y < b.yMax() - 0.5f && b.y < t.yMax() - 0.5f;
        EXPECT_FALSE(overlap) << tip->name << " covers " << name;
      }
      tip->SetActive(false);
    }
  }
}

// Choosing a tool in its drawer changes the tool and closes the drawer.
TEST_F(TurningControls, ToolDrawerChoosesTheToolAndSlidesAway) {
  Load(1920, 1080);
  Click("OpenTools");
  Frames(40);
  Click("ChangeTool:Double");
  EXPECT_EQ(ctl->Tool->ToolTypeSelect, ToolTypeEnum::Double);
  Frames(40);
  for (SlidingPanel* p : SlidingPanel::panels) EXPECT_FALSE(p->slide);
  SceneObject* narrow = FindControl(engine, "ChangeTool:Narrow");
  ASSERT_NE(narrow, nullptr);
  EXPECT_LT(narrow->GetComponent<RectTransform>()->ScreenRect().xMax(), 0) << "a closed drawer is off the screen";
  // Scripts still press it by name: the drawer opens for them.
  Click("ChangeTool:Narrow");
  EXPECT_EQ(ctl->Tool->ToolTypeSelect, ToolTypeEnum::Narrow);
}

// Upright, the game shows only the request to turn the phone, and it takes the presses.
TEST_F(TurningControls, PortraitScreenAsksToTurnThePhone) {
  Load(1080, 2340);
  SceneObject* cover = scene->FindIncludingInactive("TurnYourPhone");
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->activeInHierarchy());
  Rect r = cover->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(r.width, 1080, 1);
  EXPECT_NEAR(r.height, 2340, 1);
  // A press on START lands on the cover: the lathe stays off.
  Rect start;
  ASSERT_TRUE(ControlScreenRect(engine, "StartStopLathe", start));
  engine.input.QueuePress(start.center());
  Frames(1);
  engine.input.QueueRelease();
  Frames(1);
  EXPECT_FALSE(ctl->Lathe && ctl->Lathe->IsRunning);
  // Turned to landscape the cover goes and START works.
  engine.screen = {2340, 1080, 96};
  Frames(1);
  EXPECT_FALSE(cover->activeInHierarchy());
  Click("StartStopLathe");
  EXPECT_TRUE(ctl->Lathe->IsRunning);
}

// Where the text of a label is drawn on the screen (its lines' width and height), and the
// height of its letters in pixels.
struct DrawnText {
  Rect box;
  float pixels;
};
DrawnText Drawn(Text* t) {
  RectTransform* r = RectTransform::Of(t->sceneObject());
  const Rect sr = r->ScreenRect();
  const float k = sr.height / r->size().y;
  const float width = t->preferredWidth() * k, height = t->fontSize * k;
  return {{sr.center().x - width / 2, sr.center().y - height / 2, width, height}, t->fontSize * k};
}
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
}

// The texts that guide the hands, the knobs' captions and the preview's hint, on one line inside
// their frames and clear of every control at the common shapes; on a phone held sideways (the page
// at 915 x 412 CSS pixels, natively 2340 x 1080, in the browser's canvas 1143 x 515) their
// letters are at least 14 CSS pixels tall.
TEST_F(TurningControls, KnobCaptionsAndThePreviewHintReadOnAPhone) {
  for (auto [w, h] : {std::pair{2340, 1080}, std::pair{1143, 515}, std::pair{1920, 1080}, std::pair{1440, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const bool phone = std::abs(static_cast<float>(w) / h - 915.0f / 412) < 0.02f;
    const float minPixels = 14 * static_cast<float>(h) / 412;
    Load(w, h);
    const auto controls = ButtonsOnScreen();
    SceneObject* strip = scene->FindIncludingInactive("ControlStrip");
    ASSERT_NE(strip, nullptr);
    const Rect stripRect = RectTransform::Of(strip)->ScreenRect();
    std::vector<std::pair<std::string, Rect>> captions;
    for (auto& o : scene->objects()) {
      if (o->destroyed() || o->name != "KnobCaption") continue;
      Text* t = o->GetComponentInChildren<Text>(true);
      ASSERT_NE(t, nullptr);
      SCOPED_TRACE(t->text);
      const DrawnText d = Drawn(t);
      if (phone) {
        EXPECT_GE(d.pixels, minPixels);
      }
      EXPECT_EQ(t->Lines(RectTransform::Of(t->sceneObject())->size().x).size(), 1u);
      EXPECT_GE(d.box.x, stripRect.x);
      EXPECT_LE(d.box.xMax(), stripRect.xMax());
      EXPECT_GE(d.box.y, 0);
      for (const auto& [name, c] : controls) EXPECT_FALSE(Overlap(d.box, c)) << "covers " << name;
      for (const auto& [other, box] : captions) EXPECT_FALSE(Overlap(d.box, box)) << "covers " << other;
      captions.push_back({t->text, d.box});
    }
    EXPECT_EQ(captions.size(), 2u);

    Click("Preview");
    Frames(10);
    Scene* preview = engine.scenes.GetSceneByName("Preview");
    ASSERT_NE(preview, nullptr);
    SceneObject* hint = preview->FindIncludingInactive("Hint");
    ASSERT_NE(hint, nullptr);
    Text* t = hint->GetComponentInChildren<Text>(true);
    ASSERT_NE(t, nullptr);
    const DrawnText d = Drawn(t);
    if (phone) {
      EXPECT_GE(d.pixels, minPixels);
    }
    EXPECT_EQ(t->Lines(RectTransform::Of(t->sceneObject())->size().x).size(), 1u);
    EXPECT_GE(d.box.x, 0);
    EXPECT_LE(d.box.xMax(), static_cast<float>(w));
    EXPECT_GE(d.box.y, 0);
    const auto previewControls = ButtonsOnScreen(preview);
    EXPECT_FALSE(previewControls.empty());
    for (const auto& [name, c] : previewControls) EXPECT_FALSE(Overlap(d.box, c)) << "the hint covers " << name;
  }
}

// Every label on a control fits it, on as many lines as its frame has room for, with the drawers
// shut and open, at the common shapes and in the browser's canvas on a phone; there every text's
// letters are at least 11 CSS pixels tall (the page is 412 of them high).
TEST_F(TurningControls, EveryLabelFitsItsControlAndReadsOnAPhone) {
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{2340, 1080}, std::pair{1440, 1080}, std::pair{1143, 515}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Load(w, h);
    for (const char* open : {"", "OpenTools", "OpenViews"}) {
      SCOPED_TRACE(open);
      if (*open) {
        Click(open);
        Frames(40);
      }
      int labels = 0;
      for (auto& o : scene->objects()) {
        Text* t = o->GetComponent<Text>();
        if (o->destroyed() || !o->activeInHierarchy() || !t || t->text.empty()) continue;
        if (std::abs(static_cast<float>(w) / h - 915.0f / 412) < 0.02f) {
          EXPECT_GE(Drawn(t).pixels, 11 * static_cast<float>(h) / 412) << "\"" << t->text << "\" is too small to read";
        }
        Transform* up = o->transform.parent();
        if (!up || (!up->sceneObject()->GetComponent<Button>() && !(up->parent() && up->parent()->sceneObject()->GetComponent<Button>())))
          continue;
        SCOPED_TRACE(t->text);
        const Vec2 size = RectTransform::Of(o.get())->size();
        const auto lines = t->Lines(size.x);
        float widest = 0;
        for (const auto& l : lines) widest = std::max(widest, t->LineWidth(l));
        EXPECT_LE(widest, size.x + 0.5f);
        EXPECT_LE(static_cast<float>(lines.size()) * t->fontSize * t->lineSpacing, size.y + 0.5f);
        ++labels;
      }
      EXPECT_GE(labels, 8);
    }
  }
}

}  // namespace
