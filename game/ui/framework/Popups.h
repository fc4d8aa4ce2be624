// Templates of the framework's popups, registered under "Prefabs/Popups/".
#pragma once

namespace game {

void RegisterPopupTemplates();

}  // namespace game
