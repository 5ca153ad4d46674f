#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "painting/Painter.h"
#include "painting/PaintingToolPanel.h"
#include "painting/ToolPanel.h"
#include "support/SceneFixture.h"

namespace qh {
namespace {

// A panel whose elements are plain widgets of a fixed size.
class CountingPanel : public ToolPanel {
 public:
  int count = 0;
  void GenerateElements() override {
    for (int i = 0; i < count; ++i) AddElement();
  }
};

struct PanelCase {
  bool horizontal;
  Vec2 panel, element, first, step;
  std::vector<Vec2> expected;
};

class ToolPanelLayout : public testing::CanvasFixture, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(ToolPanelLayout, ElementsWrapAtThePanelsEdge) {
  const PanelCase c = GetParam();
  RectTransform* r = CreateWidget(*scene, "Panel", canvas->sceneObject(), {0.5f, 0.5f}, {0, 0}, c.panel);
  auto* panel = r->sceneObject()->AddComponent<CountingPanel>();
  panel->count = static_cast<int>(c.expected.size());
  panel->Horizontal = c.horizontal;
  panel->Wrap = true;
  panel->FirstElementPosition = c.first;
  panel->NextElementDiff = c.step;
  Scene* s = scene;
  const Vec2 size = c.element;
  panel->ElementTemplate = [s, size](SceneObject& parent) {
    return CreateWidget(*s, "Element", &parent, {0.5f, 0.5f}, {0, 0}, size)->sceneObject();
  };
  ASSERT_NE(panel->GetElementAt(0), nullptr) << "elements are made on first request";
  ASSERT_EQ(panel->GOList.size(), c.expected.size());
  for (size_t i = 0; i < c.expected.size(); ++i) {
    RectTransform* e = RectTransform::Of(panel->GOList[i]);
    EXPECT_EQ(e->anchoredPosition, c.expected[i]) << "element " << i;
    EXPECT_EQ(e->transform().parent(), &r->sceneObject()->transform);
  }
  EXPECT_EQ(panel->GetElementAt(static_cast<int>(c.expected.size())), nullptr);
  // Starting later generates nothing more.
  panel->StartElements();
  EXPECT_EQ(panel->GOList.size(), c.expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolPanelLayout,
    ::testing::Values(
        // 80 wide elements in a 250 wide row: the third would end beyond the edge.
        PanelCase{true, {250, 300}, {80, 80}, {50, 5}, {100, -90}, {{50, 5}, {150, 5}, {50, -85}, {150, -85}, {50, -175}}},
        // Exactly at the edge is still inside.
        PanelCase{true, {230, 300}, {80, 80}, {50, 5}, {100, -90}, {{50, 5}, {150, 5}, {50, -85}}},
        // A column 200 high of elements 60 high, 70 apart: a new column once below the bottom.
        PanelCase{false, {400, 200}, {60, 60}, {10, -10}, {100, -70}, {{10, -10}, {10, -80}, {110, -10}, {110, -80}}},
        // Without room for even the first step the row still keeps the first element.
        PanelCase{true, {60, 300}, {80, 80}, {0, 0}, {100, -90}, {{0, 0}, {0, -90}}}));

TEST(PaintingToolPanel, OnlySelectMovesTheMarkerForANewToolOnly) {
  Engine engine;
  engine.scenes.Register("t", [](Scene&) {});
  engine.scenes.LoadScene("t");
  engine.scenes.ApplyPending();
  Scene* scene = engine.scenes.activeScene();
  SceneObject* obj = scene->CreateObject("Tools");
  auto* tools = obj->AddComponent<PaintingToolPanel>();
  auto* marker = RectTransform::Of(scene->CreateObject("Marker"));
  tools->Selector = marker;
  tools->SelectorPositions = {{0, 10}, {0, 20}, {0, 30}, {0, 40}};
  EXPECT_EQ(tools->GetSelectedItem(), PaintingToolPanel::kNone);
  tools->OnlySelect(2);
  EXPECT_EQ(marker->anchoredPosition, (Vec2{0, 30}));
  marker->anchoredPosition = {5, 5};
  tools->OnlySelect(2);
  EXPECT_EQ(marker->anchoredPosition, (Vec2{5, 5})) << "the same tool again does not move the marker";
  tools->OnlySelect(-1);
  EXPECT_EQ(tools->GetSelectedItem(), -1);
  EXPECT_EQ(marker->anchoredPosition, (Vec2{5, 5})) << "clearing leaves the marker";
  tools->OnlySelect(2);
  EXPECT_EQ(marker->anchoredPosition, (Vec2{0, 30})) << "after clearing, the tool is new again";
  tools->OnlySelect(7);  // no position for it: the marker stays
  EXPECT_EQ(tools->GetSelectedItem(), 7);

  // Select shows the chosen tool's panel only and stops drag painting.
  SceneObject* a = scene->CreateObject("A");
  SceneObject* b = scene->CreateObject("B");
  auto* painter = scene->CreateObject("Painter")->AddComponent<Painter>();
  tools->Painter = painter;
  tools->Panels = {a, nullptr, b, nullptr};
  painter->activePainting = true;
  tools->Select(2);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  EXPECT_FALSE(painter->activePainting);
  EXPECT_EQ(tools->GetSelectedPanel<Painter>(), nullptr);
  tools->Unselect();
  EXPECT_EQ(tools->GetSelectedItem(), -1);
}

}  // namespace
}  // namespace qh
