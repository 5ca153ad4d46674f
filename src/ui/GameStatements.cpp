#include "ui/GameStatements.h"

#include "engine/core/Log.h"
#include "ui/Statement.h"

namespace qh {

GameStatements* GameStatements::Current = nullptr;

void GameStatements::Start() { Current = this; }

void GameStatements::OnDestroy() {
  if (Current == this) Current = nullptr;
}

GameStatements::~GameStatements() {
  if (Current == this) Current = nullptr;
}

void GameStatements::ShowStatement(const std::string& text, float time) {
  if (!Current || !Current->Statement) {
    Log::Write("no message display for: " + text);
    return;
  }
  Current->Statement->SetText(text);
  Current->Statement->ShowStatement(time);
}

}  // namespace qh
