/*
 * Keeps the tool number, the marker and the open panel in step; Select runs OnlySelect first
 * because ShowHidePanels compares against the number it stores.
 */
#include "painting/PaintingToolPanel.h"

#include "engine/ui/RectTransform.h"
#include "painting/Painter.h"

namespace qh {

void PaintingToolPanel::OnlySelect(int nr) {
  const int old = selected;
  selected = nr;
  if (nr < 0 || nr == old) return;
  if (Selector && static_cast<size_t>(nr) < SelectorPositions.size())
    Selector->anchoredPosition = SelectorPositions[static_cast<size_t>(nr)];
}

void PaintingToolPanel::Select(int nr) {
  OnlySelect(nr);
  ShowHidePanels();
}

void PaintingToolPanel::ShowHidePanels() {
  for (size_t i = 0; i < Panels.size(); ++i)
    if (Panels[i]) Panels[i]->SetActive(static_cast<int>(i) == selected);
  // Drag painting stays off until ToolPanel::Choosed turns it on again.
  if (Painter) Painter->activePainting = false;
}

}  // namespace qh
