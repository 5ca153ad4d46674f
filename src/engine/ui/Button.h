/*
 * Routes a pointer click into the same Click() entry point, ignoring the event data.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace qh {

class Button : public Selectable {
 public:
  Event<> onClick;
  bool Click() override;
  void OnPointerClick(const PointerEventData&) override { Click(); }
};

}  // namespace qh
