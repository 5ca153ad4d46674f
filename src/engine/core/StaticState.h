#pragma once
// Process-wide state that outlives scenes (the cross-scene record) registers how it starts afresh,
// so that the test runner can begin and end every test with fresh state in one place. The game
// itself never calls ResetAll.
namespace qh::StaticState {

// Registering the same function again changes nothing.
void RegisterReset(void (*reset)());
void ResetAll();

}  // namespace qh::StaticState
