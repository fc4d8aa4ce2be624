// The character shop's video unlock: the videos still to watch on the button, one counted per video.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/catalogue/CharacterItem.h"

namespace game {

class VideoButtonOnHome : public engine::Component {
public:
    engine::Ref<engine::Text> txtPrice;

    void Setup(CharacterItem& item);
    void Buy(const std::function<void(int)>& callback);

private:
    void ShowVideosLeft();

    CharacterItem* _item = nullptr;
};

}  // namespace game
