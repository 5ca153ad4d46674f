#pragma once
// QUERNHOLLOW_GL_STAGES=1: the driver is made to finish after each stage of a frame and the
// stages' mean times are printed every 60 frames. Slows every frame; for finding where the
// time goes, not for measuring frame rates.
namespace qh::gl {

enum Stage { kStageShadow, kStageBackdrop, kStageItems, kStagePresent, kStageWidgets, kStageTargets, kStages };
// Ends the stage `s` (none when negative) and starts the next.
void EndStage(int s);

}  // namespace qh::gl
