// Base of every popup: one live instance per popup class, a show animation when enabled, a hide
// animation on Close, an optional auto-close, and on the end of the hide either deactivation or
// destruction followed by the close callback.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "game/core/SingletonLookup.h"
#include "game/core/TypeName.h"

namespace game {

/// How a popup enters and leaves.
enum class PopUpAnimate {
    NONE = 0,
    SLIDEDOWN = 1,
    SLIDERIGHT = 2,
    SLIDELEFT = 3,
    SCALEUP = 4,
    SCALEDOWN = 5,
    SCALEROTATE = 6,
    FADEIN = 7,
    AUTO_CLOSE = 8,
    FADE_SLIDE = 9,
};

/// The class-independent part of a popup; PopupUI<T> adds the one-instance-per-class rule.
class PopupBase : public engine::Component {
public:
    /// Called when the close has finished.
    std::function<void()> OnClose;
    engine::RoutineHandle closeRoutine;
    PopUpAnimate animate = PopUpAnimate::SLIDEDOWN;
    float autoCloseTime = 5;  ///< seconds
    engine::Ref<engine::Image> backGround;
    engine::Ref<engine::Image> fadeGround;
    engine::Ref<engine::GameObject> window;
    bool destroyOnClose = true;
    float animateTime = 0.3f;  ///< seconds, every show and hide animation
    float _moveY = 2500;       ///< canvas units
    float _moveX = 1500;
    /// Raised when the show animation begins.
    engine::Event<> willshowEvent;

    /// Starts closing (only while the popup's object is active).
    virtual void Close();
    /// End of the hide animation: the close callback, then deactivation or destruction.
    void OnAnimationCloseFinish();
    /// Its hide animation is running: it still shows, but its choice has been made.
    bool Closing() const { return closing_; }

protected:
    /// True when this component is the class's live instance (it removed itself otherwise).
    virtual bool Register() = 0;
    virtual void Unregister() = 0;
    /// Runs for the registered popup, after the base set-up of Awake.
    virtual void PopupAwake() {}

    void Awake() final;
    void OnEnable() override;
    void OnDestroy() override { Unregister(); }

    void StartAutoClose();
    void Hide(bool playClickSound);

private:
    void Show();
    engine::Routine AutoClose();
    /// The end of a hide animation that was stopped before it completed.
    engine::Routine FinishClose();

    bool closing_ = false;
};

template <class T>
class PopupUI : public PopupBase {
public:
    /// The live popup of this class, or nullptr; never creates one.
    static T* instance() {
        const SingletonSlot<T>& slot = SingletonSlotOf<T>();
        return slot.instantiated ? slot.instance.Get() : nullptr;
    }

protected:
    bool Register() override {
        if (!instance()) {
            SingletonSlot<T>& slot = SingletonSlotOf<T>();
            slot.instance = static_cast<T*>(this);
            slot.instantiated = true;
            return true;
        }
        engine::Log::Warning("Singleton " + TypeName<T>() + " is already exists.");
        Destroy(this);
        return false;
    }
    void Unregister() override {
        SingletonSlot<T>& slot = SingletonSlotOf<T>();
        if (slot.instance.GetId() == GetId()) {
            slot.instance = nullptr;
            slot.instantiated = false;
        }
    }
};

}  // namespace game
