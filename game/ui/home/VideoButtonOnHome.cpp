/*
 * Works on the item last passed to Setup, held by pointer, so the item must stay alive while this
 * does.
 */
#include "game/ui/home/VideoButtonOnHome.h"

#include <string>

#include "game/util/LocalizedText.h"

namespace game {
void VideoButtonOnHome::Setup(CharacterItem& item) {
    _item = &item;
    ShowVideosLeft();
}

void VideoButtonOnHome::Buy(const std::function<void(int)>& callback) {
    if (!_item) return;
    _item->Buy(callback);
    // Redrawn as soon as Buy returns, not from the callback.
    ShowVideosLeft();
}

void VideoButtonOnHome::ShowVideosLeft() {
    if (_item && txtPrice)
        LocalizedText::Show(*txtPrice, "VIDEOS_LEFT", {std::to_string(_item->UpdateVideoCount())});
}

}  // namespace game
