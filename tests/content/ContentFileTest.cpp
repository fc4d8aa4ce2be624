// Data and settings files are read whatever a user or a broken copy left in their place.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/content/ContentFile.h"
#include "game/content/Settings.h"
#include "game/content/StageList.h"

namespace {

namespace fs = std::filesystem;

class ContentFileTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("content-file-test-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
};

// Each hostile settings.json: the overlay refuses it with the file and the reason, and changes nothing.
TEST_F(ContentFileTest, ASettingsFileThatIsNoFileIsNamedAndRefused) {
    struct Case {
        const char* what;
        void (*plant)(const fs::path&);
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder, not a file"},
        {"a pipe", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, "it is not a regular file"},
        {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "it is not a regular file"},
        {"a link to itself", [](const fs::path& p) { fs::create_symlink(p, p); }, "symbolic links"},
        {"far too large",
         [](const fs::path& p) {
             std::ofstream out(p);
             out << "{\"logServer\": \"" << std::string(2u << 20, 'x') << "\"}";
         },
         "bytes, more than the"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / "settings.json";
        fs::remove_all(file);
        c.plant(file);
        game::Settings settings;
        settings.logServer = "ws://kept/";
        const engine::Result<> overlaid = settings.Overlay(file);
        ASSERT_FALSE(overlaid);
        EXPECT_TRUE(overlaid.Error().starts_with(file.string() + ": cannot be read: ")) << overlaid.Error();
        EXPECT_NE(overlaid.Error().find(c.reason), std::string::npos) << overlaid.Error();
        EXPECT_EQ(settings.logServer, "ws://kept/");
    }
}

TEST_F(ContentFileTest, AMissingSettingsFileChangesNothingAndAReadableOneOverlays) {
    game::Settings settings;
    EXPECT_TRUE(settings.Overlay(dir / "settings.json"));
    EXPECT_TRUE(settings.Overlay(Write("settings.json", R"({"logServer": "ws://here/"})")));
    EXPECT_EQ(settings.logServer, "ws://here/");
}

TEST_F(ContentFileTest, AStageListThatIsAFolderIsAnErrorNotACrash) {
    fs::create_directory(dir / "stages.json");
    const engine::Result<game::StageList> list = game::StageList::Load(dir / "stages.json");
    EXPECT_FALSE(list);
    EXPECT_EQ(list.Error(),
              (dir / "stages.json").string() + ": cannot be opened: it is a folder, not a file");
}

// Found by the fuzzers: a number beyond a double is thrown by the JSON reader as a range error, not as a
// syntax error; both files must report it like any other broken text.
TEST_F(ContentFileTest, ANumberBeyondADoubleIsABrokenFileNotACrash) {
    const std::string texts[] = {"623E1935", R"({"stages": [[1e999999999]]})", R"({"logServer": -1E400})"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        game::Settings settings;
        const engine::Result<> overlaid = settings.Overlay(Write("settings.json", text));
        ASSERT_FALSE(overlaid);
        EXPECT_NE(overlaid.Error().find("number overflow"), std::string::npos) << overlaid.Error();
        const engine::Result<game::StageList> list = game::StageList::Load(Write("stages.json", text));
        ASSERT_FALSE(list);
        EXPECT_NE(list.Error().find("number overflow"), std::string::npos) << list.Error();
    }
}

// Read permission is not something root can lose, so this one only runs as a user.
TEST_F(ContentFileTest, AnUnreadableFileSaysWhy) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const fs::path file = Write("settings.json", "{}");
    fs::permissions(file, fs::perms::none);
    const auto read = game::ContentFile::Read(file, 1024);
    EXPECT_EQ(read.status, game::ContentFile::Result::Status::Failed);
    EXPECT_EQ(read.error, "Permission denied");
}

}  // namespace
