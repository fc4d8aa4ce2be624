// A level whose map the reader refuses must not trap the player: it says so, and closing the message goes
// on to the next level, with the stored progress moved past the refused one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "InGameFixture.h"
#include "game/core/UserData.h"
#include "game/ui/framework/MessagePopup.h"

namespace {

using nlohmann::json;

// Spoils the first level's map in several ways and expects the same way out of each. An entry
// pairs a label, which also names the test, with a function that changes the map's text in place.
// The fixture applies it to a private copy of the levels before the game boots; the test then
// waits for the message, closes it and follows the progress to the next level, in memory and in
// the save.
struct HostileMap {
    const char* what;
    std::function<void(std::string& text)> spoil;
};

// Calls f on every object list of the map, wherever its layer sits.
void EachObjectList(json& layers, const std::function<void(json&)>& f) {
    // Group layers hold layers of their own, hence the recursion; layers with neither key are
    // passed over.
    for (json& layer : layers) {
        if (layer.contains("layers")) EachObjectList(layer["layers"], f);
        if (layer.contains("objects")) f(layer["objects"]);
    }
}

std::function<void(std::string&)> Edit(const std::function<void(json&)>& change) {
    // Captures a copy of the change, because the table keeps the returned function long after the
    // argument is gone. The text has to parse here, so the broken-JSON entry does without Edit.
    return [change](std::string& text) {
        json map = json::parse(text);
        change(map);
        text = map.dump();
    };
}

bool IsA(const json& object, const char* type) {
    return object.value("type", "") == type || object.value("class", "") == type;
}

const HostileMap kMaps[] = {
    {"no player start", Edit([](json& map) {
         EachObjectList(map["layers"], [](json& objects) {
             // Goes backwards so that an erase shifts only entries already looked at. The test
             // comes before the decrement, so the unsigned index stops at 0 and an empty list is
             // left alone.
             for (std::size_t i = objects.size(); i-- > 0;)
                 if (IsA(objects[i], "player")) objects.erase(i);
         });
     })},
    {"no enemy", Edit([](json& map) {
         EachObjectList(map["layers"], [](json& objects) {
             for (std::size_t i = objects.size(); i-- > 0;)
                 if (IsA(objects[i], "enemy")) objects.erase(i);
         });
     })},
    {"more enemies than a frame affords", Edit([](json& map) {
         EachObjectList(map["layers"], [](json& objects) {
             // The size is taken once, before copies are appended. Only the first enemy of a list
             // is multiplied, which adds 250.
             for (std::size_t i = 0, n = objects.size(); i < n; ++i) {
                 if (!IsA(objects[i], "enemy")) continue;
                 for (int copy = 0; copy < 250; ++copy) {
                     // A copy, not a reference: push_back may move the array's elements.
                     json twin = objects[i];
                     // Gives the copies in one list ids of their own, 5000 to 5249.
                     twin["id"] = 5000 + copy;
                     objects.push_back(std::move(twin));
                 }
                 return;
             }
         });
     })},
    {"not JSON", [](std::string& text) { text = "{\"layers\": ["; }},
};

class RefusedLevelTest : public ingametest::InGameTest, public ::testing::WithParamInterface<HostileMap> {
protected:
    game::GameContent content = gametest::ShippedContent();

    // GoogleTest sets the parameter before it builds the fixture, so GetParam() already works in
    // the constructor.
    RefusedLevelTest() {
        const std::filesystem::path levels = dir / "levels";
        std::filesystem::create_directories(levels);
        for (const auto& entry : std::filesystem::directory_iterator(content.levelsDir))
            std::filesystem::copy_file(entry.path(), levels / entry.path().filename());
        const std::filesystem::path first = levels / (content.stages.stages.at(0).at(0) + ".json");
        std::ifstream in(first);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        in.close();
        GetParam().spoil(text);
        // The temporary stream is flushed and closed at the end of this statement, so the spoilt
        // file is complete before the boot.
        std::ofstream(first, std::ios::trunc) << text;
        content.levelsDir = levels;
    }
};

TEST_P(RefusedLevelTest, SaysSoAndGoesOnToTheNextLevel) {
    // Nothing is stored beforehand, so the game starts at level 0, the spoilt one.
    game::RegisterGameScenes(content, services);
    engine::SceneManager::LoadScene("Init");
    const auto messageShown = [] {
        const game::MessagePopup* popup = game::MessagePopup::instance();
        return Waiting() && popup && ingametest::Shown(popup->message);
    };
    ASSERT_TRUE(RunUntil(messageShown, 10)) << "no message about the level";
    game::MessagePopup* popup = game::MessagePopup::instance();
    EXPECT_EQ(ingametest::Text(popup->message),
              "This level cannot be played. Tap OK to go on to the next level.");
    EXPECT_EQ(Progress().CurrentLevel, 0);

    Seconds(1);  // the popup's opening animation
    Tap(popup->_closeBtn);
    ASSERT_TRUE(RunUntil(
        [] {
            // Waiting() was already true under the message, so it cannot tell the two levels
            // apart; the enemies show that a playable one has been built.
            const game::LevelController* level = game::LevelController::Existing();
            return Waiting() && level && !level->enemies.empty();
        },
        10))
        << "the next level never came";
    EXPECT_EQ(Progress().CurrentLevel, 1);
    EXPECT_EQ(Progress().CurrentLevelOnStage, 1);
    // Read back from disk, since the checks above see only the progress in memory.
    game::UserData stored;
    ASSERT_TRUE(game::UserData::Load(stored, dir));
    EXPECT_EQ(stored.onGameData.CurrentLevel, 1) << "a later start does not return to the refused level";
    Play();
}

INSTANTIATE_TEST_SUITE_P(HostileMaps, RefusedLevelTest, ::testing::ValuesIn(kMaps),
                         [](const ::testing::TestParamInfo<HostileMap>& info) {
                             std::string name = info.param.what;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "no enemy" becomes "no_enemy". Labels must still differ
                             // after that.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
