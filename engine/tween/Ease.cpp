#include "engine/tween/Ease.h"

namespace engine {
namespace {

struct NamedEase {
    std::string_view name;
    Ease ease;
};

constexpr NamedEase kNames[] = {
    {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},     {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint}, {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},       {"InOutSine", Ease::InOutSine},
    {"InExpo", Ease::InExpo},         {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},   {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},       {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},   {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},     {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
};

}  // namespace

std::optional<Ease> EaseFromName(std::string_view name) {
    if (name == "Default") return Ease::Default;
    for (const NamedEase& entry : kNames) {
        if (entry.name == name) return entry.ease;
    }
    return std::nullopt;
}

const char* EaseName(Ease ease) {
    for (const NamedEase& entry : kNames) {
        if (entry.ease == ease) return entry.name.data();
    }
    return "Unknown";
}

}  // namespace engine
