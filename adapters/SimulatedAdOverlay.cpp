/*
 * Builds the ad overlay's node tree once and then mirrors the network's shown ad into it on every
 * late update. State flows one way, from the network's Showing() through the cached caption to the
 * words, while the bar and the reward mark follow the ad directly. The close button only passes
 * the press to the network, and the overlay learns the result from a later Showing(). The host
 * object stays active for the whole run and only its screen child is switched, so the polling goes
 * on between ads.
 */
#include "adapters/SimulatedAdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/util/LocalizedText.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Both anchors are the same point, so `size` is the node's own size and doesn't follow the
// parent's; `position` is the offset from that point, e.g. {0.5, 0} with {0, 420} lies 420 above
// the middle of the bottom edge.
GameObject* Node(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    engine::RectTransform* rect = engine::RectTransform::Create(name, &parent->transform());
    rect->anchorMin = rect->anchorMax = anchor;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return &rect->gameObject();
}

// Images let taps through unless `blocks` is set; here only the backdrop and the close button set
// it.
engine::Image* Fill(GameObject* node, const std::string& sprite, Color color, bool blocks = false) {
    auto* image = node->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = blocks;
    return image;
}

engine::Text* Words(GameObject* node, const std::string& text, int size, Color color) {
    auto* label = node->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = engine::TextAnchor::MiddleCenter;
    // The close button's cross covers the whole button, so a label that took taps would lie
    // between the finger and the button.
    label->raycastTarget = false;
    return label;
}

/// Words of the table in the player's language (`key` empty: set as the ad plays), shrinking to their
/// box, down to half the size, where a translation runs longer than the English.
engine::Text* LocalizedWords(GameObject* node, const std::string& key, int size, Color color) {
    // Starts without text; Show below fills it, and for the title, countdown and hint ShowCaption
    // does so later.
    engine::Text* label = Words(node, "", size, color);
    label->bestFit = true;
    label->bestFitMaxSize = size;
    label->bestFitMinSize = size / 2;
    LocalizedText::Show(*label, key);
    return label;
}

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0.3f, 0.85f, 0.45f, 1};

}  // namespace

SimulatedAdOverlay* SimulatedAdOverlay::Create(SimulatedAdMediation& network) {
    engine::RectTransform* root = engine::RectTransform::Create("SimulatedAdOverlay", nullptr);
    GameObject* go = &root->gameObject();
    // The root was created without a parent, so it can be kept across scene loads by itself and
    // takes the whole tree below it along.
    GameObject::DontDestroyOnLoad(go);
    go->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    auto* overlay = go->AddComponent<SimulatedAdOverlay>();
    overlay->network_ = &network;

    // The whole screen, so that no tap reaches the game while the ad is on.
    engine::RectTransform* screen = engine::RectTransform::Create("Screen", &root->transform());
    screen->Stretch();
    Fill(&screen->gameObject(), "", {0.03f, 0.03f, 0.06f, 0.98f}, true);
    GameObject* s = &screen->gameObject();
    // The overlay component sits on the root, not on this child: hiding the child leaves
    // LateUpdate running to notice the next ad.
    overlay->screen = s;

    // Wide enough for the word a language marks an advertisement with, not only "AD".
    Fill(Node("AdBadge", s, {0, 1}, {145, -90}, {200, 70}), "tag_panel", {1, 0.85f, 0.2f, 1});
    LocalizedWords(Node("AdBadgeText", s, {0, 1}, {145, -90}, {180, 70}), "AD_BADGE", 46,
                   {0.1f, 0.1f, 0.1f, 1});
    overlay->title = LocalizedWords(Node("Title", s, {0.5f, 1}, {0, -260}, {1000, 100}), "", 70, kWhite);
    // The advertisement itself: the simulated network's test creative.
    Fill(Node("Creative", s, {0.5f, 0.5f}, {0, 80}, {860, 860}), "creative_panel", {0.22f, 0.3f, 0.55f, 1});
    LocalizedWords(Node("CreativeText", s, {0.5f, 0.5f}, {0, 80}, {800, 300}), "AD_CREATIVE", 64, kWhite);
    overlay->countdown =
        LocalizedWords(Node("Countdown", s, {0.5f, 0}, {0, 420}, {1000, 90}), "", 58, kWhite);
    overlay->hint = LocalizedWords(Node("Hint", s, {0.5f, 0}, {0, 230}, {1000, 60}), "", 40, {1, 1, 1, 0.6f});
    Fill(Node("BarBack", s, {0.5f, 0}, {0, 320}, {860, 28}), "", {1, 1, 1, 0.2f});
    engine::Image* bar = Fill(Node("Bar", s, {0.5f, 0}, {0, 320}, {860, 28}), "", {1, 0.85f, 0.2f, 1});
    // Filled makes the fill amount decide how much of the bar is drawn; it has the same box as
    // BarBack, which therefore shows through as the part still to play.
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    overlay->bar = bar;
    GameObject* mark = Node("RewardEarned", s, {0.5f, 0}, {0, 560}, {760, 130});
    Fill(mark, "reward_panel", kGreen);
    LocalizedWords(Node("Text", mark, {0.5f, 0.5f}, {0, 0}, {760, 130}), "AD_REWARD_EARNED", 62, kWhite);
    overlay->rewardMark = mark;

    GameObject* close = Node("CloseButton", s, {1, 1}, {-110, -110}, {150, 150});
    Fill(close, "close_round", {1, 1, 1, 0.25f}, true);
    overlay->closeButton = close->AddComponent<engine::Button>();
    Words(Node("Text", close, {0.5f, 0.5f}, {0, 0}, {150, 150}), "\u2715", 80, kWhite);
    // The listener holds a Ref and not a bare pointer, so a press after the overlay is destroyed
    // finds it empty and does nothing.
    const engine::Ref<SimulatedAdOverlay> self = overlay;
    overlay->closeButton->onClick.AddListener([self] {
        if (self && self->network_) self->network_->CloseShownAd();
    });
    s->SetActive(false);
    return overlay;
}

// When no ad is on, this returns before touching caption_, which keeps the last ad's values while
// the screen is hidden.
void SimulatedAdOverlay::LateUpdate() {
    const std::optional<SimulatedAdMediation::ShownAd> shown =
        network_ ? network_->Showing() : std::optional<SimulatedAdMediation::ShownAd>();
    if (screen) screen->SetActive(shown.has_value());
    if (!shown) return;
    const SimulatedAdMediation::ShownAd ad = *shown;
    const bool rewarded = ad.kind == AdsType::RewardedVideo;
    // Rounding up keeps 0 for an ad that has ended: 14.2 seconds left reads 15 and 0.3 still reads
    // 1.
    const Caption caption{rewarded, ad.secondsLeft > 0 ? static_cast<int>(std::ceil(ad.secondsLeft)) : 0};
    // The initial caption_ has -1 seconds, which is never computed here, so the first ad always
    // writes its words.
    if (caption != caption_) {
        // Only when the words change: a steady frame looks nothing up.
        caption_ = caption;
        ShowCaption();
    }
    // The share already played: 6 of 15 seconds left gives 1 - 6/15 = 0.6. An ad of zero length
    // counts as full, which avoids the division.
    if (bar) bar->SetFillAmount(ad.seconds > 0 ? 1 - ad.secondsLeft / ad.seconds : 1);
    if (rewardMark) rewardMark->SetActive(rewarded && ad.rewardEarned);
}

// Reads caption_, so LateUpdate has to store the new caption before calling this.
void SimulatedAdOverlay::ShowCaption() {
    const bool running = caption_.secondsLeft > 0;
    if (title) LocalizedText::Show(*title, caption_.rewarded ? "AD_REWARDED_TITLE" : "AD_TITLE");
    if (countdown) {
        if (running)
            LocalizedText::Show(*countdown, caption_.rewarded ? "AD_REWARD_IN" : "AD_ENDS_IN",
                                {std::to_string(caption_.secondsLeft)});
        else
            LocalizedText::Show(*countdown, caption_.rewarded ? "AD_CLOSE_TO_COLLECT" : "AD_CLOSE_TO_GO_ON");
    }
    if (hint) {
        // Only while closing would cost a reward.
        const bool warn = caption_.rewarded && running;
        if (warn) LocalizedText::Show(*hint, "AD_EARLY_CLOSE");
        hint->gameObject().SetActive(warn);
    }
}

// The screen has to be checked along with the seconds, since caption_ still says 0 after an ended
// ad has been closed. The answer is as fresh as the last LateUpdate.
const engine::GameObject* SimulatedAdOverlay::EndedAdClose() const {
    const bool ended = screen && screen->IsActiveInHierarchy() && caption_.secondsLeft == 0;
    if (!ended || !closeButton || !closeButton->gameObject().IsActiveInHierarchy()) return nullptr;
    return &closeButton->gameObject();
}

}  // namespace game
