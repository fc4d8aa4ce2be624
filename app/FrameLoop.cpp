/*
 * Steps the engine until the run ends, asking about quitting and the bot before a frame, and about
 * length, scene and director after it, so that the view can be told which frame is last.
 */
#include "app/FrameLoop.h"

#include "app/BotRun.h"
#include "app/QuitSignals.h"
#include "engine/core/Time.h"
#include "game/bot/ScreenDirector.h"
#include "game/core/Define.h"

namespace {

// Ask once per frame: it answers false on the frame that activates the stage scene and true on the
// next.
bool IsFirstStageFrame(engine::Engine& engine, bool& stageShown) {
    // The first frame of a stage scene is the one after the frame that activated it.
    if (stageShown) return true;
    stageShown = engine.ActiveScene().GetName().starts_with(game::Define::SCENE_NAME::Game);
    return false;
}

}  // namespace

void PlayFrames(engine::Engine& engine, FrameView& view, const RunEnd& end) {
    bool stageShown = false;
    QuitSignals::FramesBegin();
    // A length of no frames plays none.
    const auto over = [&](long frame) {
        // The count matters here only for a length of 0, where frame 1 is already too many. A run
        // ended here has had no frame marked last.
        return QuitSignals::QuitWanted() || (end.bot && end.bot->Done()) ||
               (end.frames && frame > *end.frames);
    };
    for (long frame = 1; !over(frame); ++frame) {
        engine.Step(view.BeginFrame());
        if (end.bot) end.bot->AfterFrame(frame);
        const bool last = (end.frames && frame >= *end.frames) ||
                          (end.seconds && engine::Time::time() >= *end.seconds) ||
                          (end.firstStageFrame && IsFirstStageFrame(engine, stageShown)) ||
                          (end.director && end.director->Done());
        view.EndFrame(frame, last);
        if (last) break;
    }
}
