/*
 * Routes static message calls to the display of the instance in Current and carries one message
 * over a scene change. ShowInNextScene parks the message, and the next instance that starts with a
 * Statement takes it out and shows it. A second parked message replaces the first.
 */
#include "ui/GameStatements.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "ui/Statement.h"

namespace qh {

GameStatements* GameStatements::Current = nullptr;

namespace {

struct Pending {
  std::string text;
  float time = 0;
};

std::optional<Pending>& NextScene() {
  static std::optional<Pending> pending;
  return pending;
}

void ForgetNextScene() { NextScene().reset(); }

}  // namespace

void GameStatements::Start() {
  Current = this;
  if (auto& pending = NextScene(); pending && Statement) {
    const Pending p = *pending;
    // Cleared before showing, so the message appears in one scene only.
    pending.reset();
    ShowStatement(p.text, p.time);
  }
}

void GameStatements::ShowInNextScene(const std::string& text, float time) {
  StaticState::RegisterReset(&ForgetNextScene);
  Log::Write("for the next scene: " + text);
  NextScene() = Pending{text, time};
}

void GameStatements::OnDestroy() {
  // Another instance may have started since and taken Current; it must keep it.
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
