// Every screen the game builds, in every language of its text table, read as that language's player
// reads it: each text must come from the table and fit its box (ScreenTextAudit.h says exactly how).
// The screens are the moments of a run no --screen stops at (the loading screen of a first start, a
// boss's entrance, a level's end), every screen --screen takes a run to, with the same taps, and every
// popup the game opens by name, opened over a level that waits for its tap. A failure lists one line per
// text: screen | language | object | text | what is wrong.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "adapters/DesktopServices.h"
#include "adapters/SimulatedAdOverlay.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Renderer.h"
#include "game/bot/ScreenDirector.h"
#include "game/scenes/GamePopups.h"
#include "game/ui/framework/UiBuild.h"
#include "game/util/CSVReader.h"
#include "game/util/LocalizationUtils.h"
#include "game/util/LocalizedText.h"
#include "render/ScreenTextAudit.h"
#include "ui_game/InGameFixture.h"

namespace {

using rendertest::TextFinding;

constexpr std::string_view kPopupPrefix = "popup:";

/// Texts every language shows as they stand.
constexpr rendertest::UnlocalisedText kUnlocalised[] = {
    {"ASSASSIN", "the game's own name, the title of its loading screen"},
    {"II", "the pause button's sign, two bars drawn with the font"},
};

/// The moments of a run that no --screen stops at.
constexpr const char* kMoments[] = {"loading", "boss-entrance", "level-complete"};

/// The moments, every name of --screen, and "popup:" + every popup's name.
std::vector<std::string> Screens() {
    std::vector<std::string> screens(std::begin(kMoments), std::end(kMoments));
    std::istringstream names(game::ScreenDirector::Names());
    for (std::string name; std::getline(names, name, '|');)
        screens.push_back(name);
    for (const game::PopupTemplate& popup : game::GamePopups())
        screens.push_back(std::string(kPopupPrefix) + std::string(popup.name));
    return screens;
}

/// The languages of the shipped table (tests run from the repository root).
std::vector<std::string> Languages() {
    std::ifstream in("data/texts.csv");
    std::vector<std::string> languages =
        game::LocalizationUtils::LanguagesOf(std::string(std::istreambuf_iterator<char>(in), {}));
    if (languages.empty()) languages.push_back("the table data/texts.csv, which has no language");
    return languages;
}

using Visit = std::tuple<std::string, std::string>;

class EveryScreenTextTest : public ingametest::InGameTest, public ::testing::WithParamInterface<Visit> {
protected:
    static constexpr const char* kPassword = "walker-pass";
    game::GameContent content = gametest::ShippedContent();
    std::optional<game::DesktopServices> desktop;
    const game::SimulatedAdOverlay* overlay = nullptr;
    engine::FontAtlas font;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(font.Load(engine::Renderer::DefaultFontPaths(), error)) << error;
        content.settings.adminPassword = kPassword;
    }

    /// The stand-ins the game executable runs on (its ad network's timings, its overlay) in place of the
    /// fixture's quick ads.
    void UseDesktopServices() {
        engine->RemoveSystem(ads.get());
        desktop.emplace(content.settings, dir, game::SimulatedFill{}, 1);
        desktop->AddSystemsTo(*engine);
        services = desktop->Bundle();
        overlay = game::SimulatedAdOverlay::Create(desktop->ads);
    }

    /// Takes a fresh run to `screen` with the taps --screen gives; false when it never settled.
    bool Direct(game::ScreenDirector::Screen screen) {
        game::RegisterGameScenes(content, services);
        engine::SceneManager::LoadScene("Init");
        auto* director = engine::GameObject::Create("ScreenDirector")->AddComponent<game::ScreenDirector>();
        director->screen = screen;
        director->adminPassword = kPassword;
        director->endedAdClose = [this] { return overlay->EndedAdClose(); };
        return RunUntil([director] { return director->Done(); }, 60);
    }

    /// Shows the screen; returns the object whose texts are its own (null: everything drawn).
    const engine::GameObject* Show(const std::string& screen) {
        if (screen == "update") {
            // A newer version published.
            content.settings.remoteConfigFile = (dir / "remote.json").string();
            std::ofstream(content.settings.remoteConfigFile)
                << R"({"Versioning": {"ForceUpdate": false, "LastVersion": "9.0"}})";
        }
        UseDesktopServices();
        if (screen == "loading") {  // the first frame a window draws of a first start
            game::RegisterGameScenes(content, services);
            engine::SceneManager::LoadScene("Init");
            // As the window does: a frame of no time builds the start-up scene, the next one draws it.
            engine->Step(0);
            Frames(1);
            return nullptr;
        }
        if (screen == "boss-entrance") {  // the boss level waits under the banner with the boss's name
            StartAt(0, 2);
            Boot(content);
            return nullptr;
        }
        if (screen == "level-complete") {  // the banner and the coins counting up after the last kill
            Boot(content);
            Play();
            WinLevel();
            Seconds(0.5);
            return nullptr;
        }
        if (screen.starts_with(kPopupPrefix)) {
            Boot(content);
            const engine::GameObject* popup = game::UIHelper::ShowPopUp(screen.substr(kPopupPrefix.size()));
            Seconds(1);
            EXPECT_NE(popup, nullptr) << screen << " did not open over the level";
            return popup;
        }
        const auto named = game::ScreenDirector::Parse(screen);
        EXPECT_TRUE(named && Direct(*named)) << "--screen " << screen << " never settled";
        return nullptr;
    }
};

/// A text on one line of the failure's list.
std::string OneLine(std::string text) {
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.replace(at, 1, "\\n");
    return text;
}

TEST_P(EveryScreenTextTest, ShowsOnlyKeyedTextsThatFitTheirBoxes) {
    const auto& [screen, language] = GetParam();
    game::LocalizationTable table;
    ASSERT_TRUE(table.Load(game::CSVReader::SplitCsvGrid(content.texts, true), language));
    ASSERT_EQ(table.Language(), language) << "the table has no column " << language;
    game::LocalizationUtils::ChooseForRun(language);

    const engine::GameObject* root = Show(screen);
    if (HasFailure()) return;
    rendertest::ScreenTextAudit audit(table, font, kUnlocalised);
    const std::vector<TextFinding> findings = audit.Walk(root);
    std::ostringstream list;
    for (const TextFinding& f : findings)
        list << "\n  " << screen << " | " << language << " | " << f.path << " | \"" << OneLine(f.text)
             << "\" | " << f.problem;
    EXPECT_TRUE(findings.empty()) << findings.size() << " texts to mend:" << list.str();
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreenTextTest,
                         ::testing::Combine(::testing::ValuesIn(Screens()), ::testing::ValuesIn(Languages())),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param) + "_" + std::get<1>(info.param);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The judge itself, on a small canvas whose verdicts are known: a number needs no key, a word does; a
// format cell takes any filling but keeps its words; a missing key, an empty cell and a text its key does
// not say are each found; a box too narrow for a word or too short for its lines is found.
TEST(ScreenTextAuditRules, FindsEachUnkeyedOrSpillingTextOfAFixture) {
    for (const char* numeric :
         {"", "125", "x2", "3x", "+1", "100/100", "12.3K", "9,999", "-50%", "1:30", "×3"})
        EXPECT_TRUE(rendertest::ScreenTextAudit::SaysNoWord(numeric)) << numeric;
    for (const char* worded : {"OK", "Kx2", "x", "LEVEL 3", "2 ms", "УРОВЕНЬ", "Cấp 2", "K9"})
        EXPECT_FALSE(rendertest::ScreenTextAudit::SaysNoWord(worded)) << worded;

    engine::Engine engine;
    engine::FontAtlas font;
    std::string error;
    ASSERT_TRUE(font.Load(engine::Renderer::DefaultFontPaths(), error)) << error;
    game::LocalizationTable table;
    ASSERT_TRUE(table.Load(game::CSVReader::SplitCsvGrid("Key,English\nLEVEL_N,LEVEL {0}\nPLAY,PLAY\n"
                                                         "HOLE,\nCOINS,{0} / {1} coins\n",
                                                         true),
                           "English"));
    engine::GameObject* canvas = game::ui::CanvasObject("Canvas", nullptr, 0);
    struct Case {
        const char* name;
        const char* key;  ///< null: no LocalizedText
        const char* text;
        engine::Vec2 box;
        const char* problem;  ///< the start of what is found; empty: nothing
    };
    const Case cases[] = {
        {"Level", "LEVEL_N", "LEVEL 12", {400, 60}, ""},
        {"Composed", nullptr, "12 / 30 coins", {600, 60}, ""},
        {"Count", nullptr, "x2", {100, 60}, ""},
        {"Signed", nullptr, "\u25B6  PLAY", {400, 60}, ""},
        {"Counted", nullptr, "PLAY 2", {400, 60}, "not keyed"},
        {"Unset", "", "PAUSED", {400, 60}, "not keyed"},
        {"Blank", "", "", {400, 60}, ""},
        {"Loose", nullptr, "PAUSED", {400, 60}, "not keyed"},
        {"Unfilled", "LEVEL_N", "LEVEL {0}", {400, 60}, "a \"{n}\""},
        {"Stale", "PLAY", "PLAY AGAIN", {800, 60}, "its key PLAY says"},
        {"Missing", "NO_SUCH_KEY", "NO SUCH KEY", {800, 60}, "its key NO_SUCH_KEY is not in"},
        {"Empty", "HOLE", "", {400, 60}, "its key HOLE has no text in English"},
        {"Narrow", "PLAY", "PLAY", {60, 60}, "a line is"},
        {"Short", "LEVEL_N", "LEVEL 1234567", {300, 60}, "takes 2 lines"},
    };
    for (const Case& c : cases) {
        engine::Text* label = game::ui::Label(c.name, canvas, {0, 0}, c.box, c.text, 50);
        if (c.key) label->gameObject().AddComponent<game::LocalizedText>()->key = c.key;
    }
    rendertest::ScreenTextAudit audit(table, font, {});
    const std::vector<TextFinding> findings = audit.Walk();
    for (const Case& c : cases) {
        std::string found;
        for (const TextFinding& f : findings)
            if (f.path == std::string("Canvas/") + c.name) found += f.problem;
        EXPECT_TRUE(std::string_view(c.problem).empty() ? found.empty() : found.starts_with(c.problem))
            << c.name << ": found \"" << found << "\", expected \"" << c.problem << "\"";
    }
}

}  // namespace
