// The social-network SDK as the game sees it; the adapters implement it.
#pragma once

#include <functional>

namespace game {

class ISocialSdk {
public:
    /// Called when the SDK wants the game hidden or shown again (`isGameShown`).
    using HideAppCallback = std::function<void(bool isGameShown)>;

    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    /// Starts initialisation; `onInitComplete` runs when it ended, successfully or not (check
    /// IsInitialized). Callbacks may run on any thread.
    virtual void Init(std::function<void()> onInitComplete, HideAppCallback onHideApp) = 0;
    /// Reports that the app was opened (the SDK's install and activation statistics).
    virtual void ActivateApp() = 0;
};

}  // namespace game
