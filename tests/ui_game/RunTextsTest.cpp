// The run's words come from the text table in the player's language: fixed labels, texts with a count
// put where each language's grammar wants it, and the names the data files give bosses and items. A
// change of language while a level waits re-says all of them; every name a run can show has its text in
// every language the table ships.
#include "InGameFixture.h"
#include "game/ui/game/ChapterUI.h"
#include "game/util/CSVReader.h"
#include "game/util/LocalizationManager.h"
#include "game/util/LocalizationTable.h"
#include "game/util/LocalizationUtils.h"
#include "game/util/LocalizedText.h"

using namespace game;

namespace ingametest {
namespace {

class RunTextsTest : public InGameTest {
protected:
    /// The text of `child` of the object named `parent`.
    static std::string Label(const char* parent, const char* child) {
        engine::GameObject* found = engine::GameObject::Find(parent);
        engine::Transform* label = found ? found->transform().Find(child) : nullptr;
        const engine::Text* text = label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string("<no ") + parent + "/" + child + ">";
    }
};

TEST_F(RunTextsTest, ABossLevelSpeaksThePlayersLanguageAndFollowsAChange) {
    LocalizationUtils::ChooseForRun("Russian");
    StartAt(1, 3);  // the second stage's boss level
    Boot();
    EXPECT_EQ(Text(ChapterUI::existing()->txtStage), "ЭТАП 2");
    EXPECT_EQ(Label("BossBanner", "Name"), "Двойной Клык");
    EXPECT_EQ(Label("BtnHowToPlay", "Text"), "НАЖМИТЕ, ЧТОБЫ ИГРАТЬ");

    LocalizationManager::existing()->GetDictionary("Vietnamese", std::nullopt);
    EXPECT_EQ(Text(ChapterUI::existing()->txtStage), "MÀN 2") << "the count kept, the words re-said";
    EXPECT_EQ(Label("BossBanner", "Name"), "Song Nanh");
    EXPECT_EQ(Label("BtnHowToPlay", "Text"), "CHẠM ĐỂ CHƠI");
}

TEST_F(RunTextsTest, EveryNameARunShowsFromTheDataHasItsTextInEveryLanguage) {
    const GameContent& content = gametest::ShippedContent();
    std::vector<std::string> names;
    for (const auto& item : content.catalogue.supportItems)
        names.push_back(item.name);
    for (const auto& skill : content.catalogue.specialSkills)
        names.push_back(skill.name);
    for (const auto& boss : content.catalogue.bosses)
        names.push_back(boss.name);
    for (const auto& gun : content.guns.guns)
        names.push_back(gun.name);
    const CsvGrid grid = CSVReader::SplitCsvGrid(content.texts, true);
    for (const std::string& language : LocalizationUtils::LanguagesOf(content.texts)) {
        LocalizationTable table;
        ASSERT_TRUE(table.Load(grid, language));
        for (const std::string& name : names) {
            const auto text = table.Texts().find(LocalizedText::NameKey(name));
            EXPECT_TRUE(text != table.Texts().end() && !text->second.empty())
                << "'" << name << "' has no " << language << " text (" << LocalizedText::NameKey(name) << ")";
        }
    }
}

}  // namespace
}  // namespace ingametest
