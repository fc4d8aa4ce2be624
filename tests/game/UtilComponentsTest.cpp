/*
 * Covers the helper components: localised labels and the choice of their language, the safe area
 * shift, and delayed actions. LocalizationManager parses a table with one column per language;
 * CheckVersions picks the column for the current language, while GetDictionary loads a named one,
 * and labels that have started refresh on such a change. The language depends on the stored
 * record, the platform setting and a choice made for the run, so the tests set these before asking
 * for a text.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "game/ui/framework/UiBuild.h"
#include "game/util/LocalizationManager.h"
#include "game/util/LocalizationUtils.h"
#include "game/util/LocalizedText.h"
#include "game/util/MonobehaviourExtension.h"
#include "game/util/SafeArea.h"
#include "support/LogCapture.h"

using namespace game;

namespace {

class UtilComponentsTest : public gametest::GameTest {};

TEST_F(UtilComponentsTest, LocalizedTextFollowsTheLanguage) {
    auto* manager = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    // The table holds a backslash followed by an n, not a line break, as a row ends at a real one.
    // The label's text must contain the real line break.
    manager->languageAsset = "Key,English,Vietnamese\nPLAY,Play,Choi\nTWO_LINES,a\\nb,c\\nd\n";
    engine::GameObject* canvas = ui::CanvasObject("Canvas", nullptr, 0);
    engine::Text* label = ui::AddLabel(ui::Stretched("Label", canvas), "", 40);
    label->gameObject().AddComponent<LocalizedText>()->key = "TWO_LINES";
    DataManager::instance()->globalData.LanguageID = "en";  // a code: its language's column
    manager->CheckVersions();
    Frames(1);
    EXPECT_EQ(label->text, "a\nb");
    EXPECT_EQ(label->verticalOverflow, engine::VerticalWrapMode::Overflow);
    // Changes the language with the label already live; its text follows within the call, without
    // another frame.
    manager->GetDictionary("Vietnamese", std::nullopt);
    EXPECT_EQ(label->text, "c\nd");
    // An unknown key comes back as readable text, with its underscores turned into spaces.
    EXPECT_EQ(manager->GetLocalizedValue("NO_SUCH_KEY"), "NO SUCH KEY");
}

TEST_F(UtilComponentsTest, AFormatKeyPlacesItsValuesAsEachLanguageOrdersThemAndKeepsThemAcrossAChange) {
    auto* manager = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    manager->languageAsset = "Key,English,Russian\nOF,{0} of {1},{1}: {0}\n";
    engine::GameObject* canvas = ui::CanvasObject("Canvas", nullptr, 0);
    engine::Text* label = ui::AddLabel(ui::Stretched("Label", canvas), "", 40);
    DataManager::instance()->globalData.LanguageID = "English";
    manager->CheckVersions();
    // The label has no LocalizedText yet. Show fills it at once and keeps the two values, so the
    // later language change can order them anew as "7: 3".
    LocalizedText::Show(*label, "OF", {"3", "7"});
    EXPECT_EQ(label->text, "3 of 7");
    Frames(1);  // started: it hears the changes from now on
    manager->GetDictionary("Russian", std::nullopt);
    EXPECT_EQ(label->text, "7: 3");
    EXPECT_EQ(LocalizedText::ValueOf("OF", {"a", "b"}), "b: a");

    // Only braces around a number that has a value are replaced; anything else stays as written.
    // "{10}" with eleven values gives "ten", so the whole number is read and not just its first
    // digit.
    struct Case {
        const char* pattern;
        std::vector<std::string> args;
        const char* filled;
    } cases[] = {
        {"{0}{0}", {"x"}, "xx"},
        {"{1} and {0}", {"a", "b"}, "b and a"},
        {"{2} stays", {"a"}, "{2} stays"},  // a value the caller did not give
        {"{x} {} {", {"a"}, "{x} {} {"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        {"no marks", {"a"}, "no marks"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalizedText::Fill(c.pattern, c.args), c.filled) << c.pattern;
    // The key is the name in capitals, with the space as an underscore and NAME_ in front.
    EXPECT_EQ(LocalizedText::NameKey("Coin Bag"), "NAME_COIN_BAG");
}

TEST_F(UtilComponentsTest,
       TheLanguageIsTheRunsChoiceThenTheStoredOneThenThePlatformsWithOneLineForAMissingOne) {
    auto* manager = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    manager->languageAsset = "Key,English,Vietnamese,Russian\nPLAY,Play,Choi,Играть\n";
    GlobalData& global = DataManager::instance()->globalData;
    // The run's choice beats the stored language, which beats the platform's: with German, "en"
    // and Russian the text is Russian. A platform language without a column, such as German on its
    // own, falls back to English.
    struct Case {
        const char* platform;
        const char* stored;
        const char* chosen;
        const char* play;
    } cases[] = {
        {"Russian", "", "", "Играть"},         {"German", "", "", "Play"},
        {"Russian", "vi", "", "Choi"},         {"Russian", "en", "", "Play"},
        {"German", "en", "Russian", "Играть"},
    };
    for (const Case& c : cases) {
        // The data path is given again because a field left out of the braces takes its default,
        // which would not be the test's folder.
        engine::Application::Configure({.systemLanguage = c.platform, .dataPath = dir});
        global.LanguageID = c.stored;
        LocalizationUtils::ChooseForRun(c.chosen);
        manager->CheckVersions();
        EXPECT_EQ(manager->GetLocalizedValue("PLAY"), c.play)
            << "platform " << c.platform << ", stored '" << c.stored << "', chosen '" << c.chosen << "'";
    }
    // The last case left Russian chosen for the run, which would win over the platform language
    // tested next.
    LocalizationUtils::ChooseForRun("");
    testsupport::LogCapture log(engine::LogLevel::Info);
    engine::Application::Configure({.systemLanguage = "Klingon", .dataPath = dir});
    global.LanguageID = "";
    manager->CheckVersions();
    // The second check meets the same missing column again but must not log it again.
    manager->CheckVersions();
    EXPECT_EQ(manager->GetLocalizedValue("PLAY"), "Play");
    EXPECT_EQ(log.Count("no 'Klingon' column"), 1);
}

TEST_F(UtilComponentsTest, TheLanguageInUseIsTheTablesColumnForTheCurrentLanguageBeforeAndAfterALoad) {
    GlobalData& global = DataManager::instance()->globalData;
    // A stored language may be a code or a column's name; "German" has no column and ends up as
    // English.
    const std::pair<const char*, const char*> cases[] = {
        {"ru", "Russian"}, {"Vietnamese", "Vietnamese"}, {"German", "English"}, {"", "English"}};
    for (const auto& [stored, shown] : cases) {
        engine::Application::Configure({.systemLanguage = "English", .dataPath = dir});
        global.LanguageID = stored;
        // A new manager for each case, because LanguageInUse must also be right before the first
        // load, which a used manager has behind it.
        auto* fresh = engine::GameObject::Create("Texts")->AddComponent<LocalizationManager>();
        fresh->languageAsset = "Key,English,Vietnamese,Russian\nPLAY,Play,Choi,Играть\n";
        EXPECT_EQ(fresh->LanguageInUse(), shown) << "before the first load, stored '" << stored << "'";
        fresh->CheckVersions();
        EXPECT_EQ(fresh->LanguageInUse(), shown) << "loaded, stored '" << stored << "'";
        engine::GameObject::Destroy(&fresh->gameObject());
        Frames(1);
    }
}

TEST_F(UtilComponentsTest, LocalizationLoadsWhenTheRecordsAreLoaded) {
    auto* manager = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    manager->languageAsset = "Key,English\nPLAY,Play\n";
    EXPECT_EQ(manager->GetLocalizedValue("PLAY"), "PLAY") << "before the first load: the key itself";
    // Fires the event by hand with no frame in between, so the manager must be listening by the
    // time AddComponent returns.
    DataManager::instance()->onLoaded.Invoke();
    EXPECT_EQ(manager->GetLocalizedValue("PLAY"), "Play");
}

TEST_F(UtilComponentsTest, ScrollingContentMovesBelowAPhoneNotchOnce) {
    engine::Application::Configure({.platform = engine::RuntimePlatform::Android, .dataPath = dir});
    engine::Screen::SetSize({1000, 2000});
    engine::Screen::SetSafeArea({0, 0, 1000, 1900});  // 100 pixels of notch at the top
    engine->BeginBuild();  // as a scene builder would: the field is wired before Awake
    engine::GameObject* canvas = ui::CanvasObject("Canvas", nullptr, 0);
    engine::GameObject* list = ui::Stretched("List", canvas);
    engine::GameObject* content = ui::Stretched("Content", list);
    list->AddComponent<SafeArea>()->isScrollingContent = true;
    engine->EndBuild();
    EXPECT_NEAR(content->transform().GetLocalPosition().y, -96, 1e-3) << "100 px * 1920 / 2000";
    // The gap at the top grows to 200 pixels, which would be 192 units; the content staying at -96
    // shows that the shift is not applied again.
    engine::Screen::SetSafeArea({0, 0, 1000, 1800});
    Frames(1);
    EXPECT_NEAR(content->transform().GetLocalPosition().y, -96, 1e-3) << "only once";
    // Screen is set through static calls and not through this test's engine, so the values are put
    // back for the tests that follow.
    engine::Screen::ClearSafeArea();
    engine::Screen::SetSize(engine::Canvas::kDefaultReferenceResolution);
}

TEST_F(UtilComponentsTest, DelayedActionDiesWithItsHost) {
    // Any component can serve as the host; this one is not used for its text.
    auto* host = engine::GameObject::Create("host")->AddComponent<LocalizedText>();
    int ran = 0;
    // The first action adds 1 and the second 10, so the sum tells which of them ran.
    MonobehaviourExtension::ActionWaitForSeconds(host, 0.5f, [&] { ++ran; });
    MonobehaviourExtension::ActionWaitForSeconds(host, 2.0f, [&] { ran += 10; });
    Seconds(0.6);
    EXPECT_EQ(ran, 1);
    // Disabled at 0.6 s, before the second action is due at 2 s. The steps below reach 2.6 s,
    // where the sum would be 11 if it had still run.
    host->SetEnabled(false);
    Seconds(2);
    EXPECT_EQ(ran, 1);
}

}  // namespace
