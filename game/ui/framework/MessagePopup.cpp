/*
 * Adds text and two ways of dismissal to the popup base: the close button, or a touch anywhere on
 * the popup while that button is switched off.
 */
#include "game/ui/framework/MessagePopup.h"

namespace game {

void MessagePopup::PopupAwake() {
    if (_closeBtn) _closeBtn->onClick.AddListener([this] { Close(); });
}

void MessagePopup::Set(const std::string& msg, bool showCloseButton) {
    if (message) message->text = msg;
    gameObject().SetActive(true);
    if (_closeBtn) _closeBtn->gameObject().SetActive(showCloseButton);
}

void MessagePopup::UpdateMsg(const std::string& msg) {
    if (message) message->text = msg;
    if (animate != PopUpAnimate::AUTO_CLOSE) return;
    // Without stopping the old timer, the message would still close at the time counted from its
    // first text.
    StopCoroutine(closeRoutine);
    StartAutoClose();
}

void MessagePopup::OnPointerDown(const engine::PointerEvent&) {
    // A message without a visible close button is dismissed by touching it.
    if (_closeBtn && !_closeBtn->gameObject().IsActiveSelf()) Close();
}

}  // namespace game
