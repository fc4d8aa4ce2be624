// Every scene change goes through here: a loading canvas covers the screen, the scene loads in the
// background while the bar fills, then the caller's action runs in the new scene. The new scene's own
// controller hides the canvas (ActiveScene) when it is ready.
#pragma once

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "game/core/FastSingleton.h"

namespace game {

class FadePanel : public FastSingleton<FadePanel> {
public:
    /// Real seconds a scene may keep the loading canvas up after its action ran before the fader lifts
    /// it itself: a scene whose controller never comes must not leave the player on "Loading...".
    static constexpr float kCoverTimeout = 3;

    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::Image> progressbar;
    engine::Ref<engine::Animator> animator;
    /// The first scene change of the process has completed.
    bool isLoad = false;

    /// Raised once per run, right after the first scene change's action: the banner request
    /// listens here.
    static engine::Event<>& onFirstSceneShown();

    /// Shows the canvas and changes to `scene`; `action` runs in the new scene.
    void FadeOutInScene(const std::string& scene, std::function<void()> action);
    /// Hides the canvas.
    void ActiveScene();
    /// Puts the loading character into its plain pose.
    void SetAnimPlayer();

    /// The bar's fill, 0..1 (what the player sees of the load).
    float Progress() const;

protected:
    void SingletonAwake() override;

private:
    struct RunEvents {
        engine::Event<> firstSceneShown;
    };
    void SetProgress(float fill);
    engine::Routine FadeOut(std::string scene, std::function<void()> action);
    engine::Routine FadeIn(std::function<void()> action);
    /// Lifts a cover that fade `fade` left up too long, saying why.
    engine::Routine LiftForgottenCover(int fade, std::string scene);

    int fades_ = 0;  ///< scene changes started; a later one owns the cover
};

}  // namespace game
