/*
 * Drives a popup from Awake to its end. Awake registers the instance, OnEnable plays the entrance
 * and may start the auto-close timer, and Close leads through Hide to OnAnimationCloseFinish,
 * which deactivates or destroys the object. The closing_ flag, set while an exit tween runs, keeps
 * a stopped tween from closing the popup twice. Animation kinds without a case of their own appear
 * and close at once.
 */
#include "game/ui/framework/PopupUI.h"

#include "engine/core/TransformTweens.h"
#include "game/services/audio/SoundManager.h"

namespace game {
namespace {

// The tween reads and writes the image by reference, so the image must exist for as long as the
// tween runs.
engine::TweenHandle FadeAlpha(engine::Image& image, float to, float duration) {
    return engine::Engine::Get()
        .Tweens()
        .To([&image] { return image.color.a; }, [&image](float a) { image.color.a = a; }, to, duration)
        .SetTarget(&image);
}

}  // namespace

void PopupBase::Awake() {
    // Hidden before registering, so that a duplicate does not show its window.
    if (window) window->SetActive(false);
    if (!Register()) return;
    PopupAwake();
}

void PopupBase::OnEnable() {
    if (IsDestroyed()) return;  // a duplicate that removed itself in Awake
    if (window) window->SetActive(true);
    // A popup that is deactivated and reused starts afresh, and a pending FinishClose then does
    // nothing.
    closing_ = false;
    Show();
    if (animate == PopUpAnimate::AUTO_CLOSE) StartAutoClose();
}

void PopupBase::Show() {
    if (!window) return;
    willshowEvent.Invoke();
    engine::Transform& t = window->transform();
    const engine::Vec3 at = t.GetLocalPosition();
    // Where the entrance ends.
    engine::Vec3 position = at;
    // End values are fixed numbers where the animation changes them, since a reused popup still
    // has the pose its exit left: after SCALEUP the scale is zero, after SLIDEDOWN y is _moveY.
    // The other values are kept as found.
    engine::Vec3 scale = t.GetLocalScale();
    engine::TweenHandle show;
    switch (animate) {
        case PopUpAnimate::SLIDEDOWN:
            position = {at.x, 0, at.z};
            t.SetLocalPosition({at.x, _moveY, at.z});
            show = engine::DOLocalMoveY(t, 0, animateTime).SetEase(engine::Ease::InOutElastic);
            break;
        case PopUpAnimate::SLIDERIGHT:
            position = {0, at.y, at.z};
            t.SetLocalPosition({-_moveX, at.y, at.z});
            show = engine::DOLocalMoveX(t, 0, animateTime).SetEase(engine::Ease::OutElastic);
            break;
        case PopUpAnimate::SLIDELEFT:
            position = {0, at.y, at.z};
            t.SetLocalPosition({_moveX, at.y, at.z});
            show = engine::DOLocalMoveX(t, 0, animateTime).SetEase(engine::Ease::OutElastic);
            break;
        case PopUpAnimate::SCALEUP:
            scale = engine::Vec3::One();
            t.SetLocalScale(engine::Vec3::Zero());
            show = engine::DOScale(t, engine::Vec3::One(), animateTime).SetEase(engine::Ease::OutBounce);
            break;
        case PopUpAnimate::SCALEDOWN:
            scale = engine::Vec3::One();
            t.SetLocalScale({10, 10, 1});
            show = engine::DOScale(t, engine::Vec3::One(), animateTime);
            break;
        case PopUpAnimate::FADEIN:
            if (fadeGround) {
                // The entrance starts from opaque black and clears to alpha 0; the exit in Hide
                // goes back to 1.
                fadeGround->color = engine::Color::Black();
                show = FadeAlpha(*fadeGround, 0, animateTime);
            }
            break;
        default:
            break;
    }
    // A falling enemy stops every tween of the game: an entrance cut short still ends in place, where
    // the popup's buttons can be reached.
    if (show)
        show.OnKill([self = engine::Ref<PopupBase>(this), position, scale] {
            if (!self || !self->window) return;
            self->window->transform().SetLocalPosition(position);
            self->window->transform().SetLocalScale(scale);
            if (self->animate == PopUpAnimate::FADEIN && self->fadeGround) self->fadeGround->color.a = 0;
        });
}

void PopupBase::StartAutoClose() {
    // The handle is kept so that the timer can be stopped and restarted when the message changes.
    closeRoutine = StartCoroutine(AutoClose());
}

engine::Routine PopupBase::AutoClose() {
    co_await engine::WaitForSeconds{autoCloseTime};
    Close();
}

void PopupBase::Close() {
    // An auto-closing popup leaves silently, as no button was pressed; a subclass that overrides
    // Close can decide otherwise.
    Hide(animate != PopUpAnimate::AUTO_CLOSE);
}

void PopupBase::Hide(bool playClickSound) {
    // An inactive popup has nothing to hide, so neither the sound nor the close callback is
    // triggered.
    if (!gameObject().IsActiveInHierarchy()) return;
    if (playClickSound) SoundManager::instance()->PlayGameButton();
    if (!window) {
        OnAnimationCloseFinish();
        return;
    }
    engine::Transform& t = window->transform();
    engine::TweenHandle hide;
    switch (animate) {
        case PopUpAnimate::SLIDEDOWN:
            hide = engine::DOLocalMoveY(t, _moveY, animateTime).SetEase(engine::Ease::OutBounce);
            break;
        case PopUpAnimate::SLIDERIGHT:
            hide = engine::DOLocalMoveX(t, -_moveX, animateTime).SetEase(engine::Ease::OutBounce);
            break;
        case PopUpAnimate::SLIDELEFT:
            hide = engine::DOLocalMoveX(t, _moveX, animateTime).SetEase(engine::Ease::OutBounce);
            break;
        case PopUpAnimate::SCALEUP:
            hide = engine::DOScale(t, engine::Vec3::Zero(), animateTime);
            break;
        case PopUpAnimate::SCALEDOWN:
            hide = engine::DOScale(t, {10, 10, 1}, animateTime);
            break;
        case PopUpAnimate::FADEIN:
            if (fadeGround) hide = FadeAlpha(*fadeGround, 1, animateTime);
            break;
        default:
            break;
    }
    // No tween was made, for instance with NONE, AUTO_CLOSE or FADEIN without a fadeGround, so no
    // completion would arrive and the close ends here.
    if (!hide) {
        OnAnimationCloseFinish();
        return;
    }
    closing_ = true;
    engine::Ref<PopupBase> self = this;
    hide.OnComplete([self] {
        if (self) self->OnAnimationCloseFinish();
    });
    // ... and one cut short in its exit still closes, a frame later (not inside the enemy's fall).
    hide.OnKill([self] {
        // After a normal completion closing_ is already false, so a kill that follows it starts
        // nothing.
        if (self && self->closing_) self->StartCoroutine(self->FinishClose());
    });
}

engine::Routine PopupBase::FinishClose() {
    co_await engine::WaitForNextFrame{};
    // Checked again because the popup may have been enabled anew during the frame of waiting.
    if (closing_) OnAnimationCloseFinish();
}

void PopupBase::OnAnimationCloseFinish() {
    closing_ = false;
    // The callback runs before the object is deactivated or unregistered, so instance() still
    // answers this popup inside it.
    if (OnClose) OnClose();
    if (!destroyOnClose) {
        gameObject().SetActive(false);
        return;
    }
    // Unregistering before the destruction frees the class's place at once, so a new popup of the
    // class can register without waiting for OnDestroy.
    Unregister();
    engine::GameObject::Destroy(&gameObject());
}

}  // namespace game
