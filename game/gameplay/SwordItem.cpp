/*
 * Reports success to the callback, if given, and changes nothing else.
 */
#include "game/gameplay/SwordItem.h"

namespace game {

void SwordItem::Pick(const Callback& callback) {
    if (callback) callback(true);
}

}  // namespace game
