/*
 * Picking a gun only reports success; no count or stored pick changes here.
 */
#include "game/gameplay/GunItem.h"

namespace game {

void GunItem::Pick(const Callback& callback) {
    if (callback) callback(true);
}

}  // namespace game
