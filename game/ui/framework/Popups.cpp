/*
 * Builds the message popup in code and registers the builder under the path that
 * UIHelper::ShowPopUp puts together from the popup's name. Registration has to come before the
 * first ShowMessage.
 */
#include "game/ui/framework/Popups.h"

#include "engine/core/SceneManager.h"
#include "game/ui/framework/MessagePopup.h"
#include "game/ui/framework/UIHelper.h"
#include "game/ui/framework/UiBuild.h"

namespace game {
namespace {

engine::GameObject* BuildMessagePopup() {
    using engine::GameObject;
    GameObject* root = ui::Stretched("MessagePopup", nullptr);
    auto* popup = root->AddComponent<MessagePopup>();
    popup->animate = PopUpAnimate::SCALEUP;
    popup->backGround = ui::FullScreenImage("Dim", root, {0, 0, 0, 0.6f});
    GameObject* window = ui::Node("Window", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 520});
    window->AddComponent<engine::Image>()->color = {0.16f, 0.17f, 0.22f, 1};
    // Only the window is animated; the dimmer hangs on the root and keeps covering the screen
    // while the window scales.
    popup->window = window;
    // The negative size is an inset from the anchored area: 860 - 80 = 780 wide and 0.7 * 520 - 40
    // = 324 high, which leaves the lower part to the button.
    popup->message = ui::Label(ui::Node("Message", window, {0, 0.3f}, {1, 1}, {0, 0}, {-80, -40}), "", 54);
    popup->_closeBtn = ui::ButtonNode("CloseButton", window, {0, -170}, {320, 120}, "OK");
    return root;
}

}  // namespace

void RegisterPopupTemplates() {
    engine::Resources::Register(std::string(UIHelper::kPopupPath) + "MessagePopup", BuildMessagePopup);
}

}  // namespace game
