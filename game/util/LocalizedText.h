// Shows the text of its key in the current language, and follows language changes.
#pragma once

#include <string>

#include "engine/ui/Text.h"

namespace game {

class LocalizedText : public engine::Component {
public:
    std::string key;

    void LanguageHasChanged();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Text> text;
    int handler = 0;
};

}  // namespace game
