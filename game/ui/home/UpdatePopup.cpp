/*
 * Wires the update offer: the update button plays the click, opens the store page if there is an
 * address, and closes the popup.
 */
#include "game/ui/home/UpdatePopup.h"

#include <string>

#include "engine/platform/Application.h"
#include "game/services/audio/SoundManager.h"
#include "game/services/remoteconfig/AppHelper.h"
#include "game/services/remoteconfig/RemoteConfig.h"

namespace game {

void UpdatePopup::PopupAwake() {
    if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
    if (btnUpdate) btnUpdate->onClick.AddListener([this] { OnButtonUpdateClicked(); });
    // Read only as the popup wakes, so a configuration that arrives later does not change the
    // close button.
    if (btnClose && RemoteConfig::instance()->Versioning.ForceUpdate) btnClose->gameObject().SetActive(false);
}

void UpdatePopup::OnButtonUpdateClicked() {
    SoundManager& sound = *SoundManager::instance();
    sound.PlaySingleSound(sound.buttonClick);
    const std::string url = AppHelper::GetAppUrl();
    if (!url.empty()) engine::Application::OpenURL(url);
    Close();
}

}  // namespace game
