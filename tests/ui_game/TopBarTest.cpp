// The top bar shows every change of the money: a count-up over half a second of real time, or at once,
// and five coins flying to the money icon while the bar draws above the popups.
#include "InGameFixture.h"
#include "game/ui/framework/UiBuild.h"
#include "game/ui/game/TopBarManager.h"

using namespace game;

namespace ingametest {
namespace {

class TopBarTest : public InGameTest {
protected:
    static TopBarManager& Bar() { return *TopBarManager::existing(); }
    /// The flying coins now; each new one is noted in `seen`.
    static int Coins(std::vector<engine::ObjectId>& seen) {
        int n = 0;
        for (engine::Image* image : engine::FindObjectsOfType<engine::Image>()) {
            if (image->gameObject().GetName() != "iconEffect") continue;
            ++n;
            if (std::find(seen.begin(), seen.end(), image->gameObject().GetId()) == seen.end())
                seen.push_back(image->gameObject().GetId());
        }
        return n;
    }
};

TEST_F(TopBarTest, MoneyCountsUpToTheStoredAmountAndCanBeShownAtOnce) {
    StartAt(0, 1, 2500);
    Boot();
    EXPECT_EQ(Text(Bar().txtCurrency), "2,500") << "the scene opened counting up from 0";

    DataManager::instance()->userData.Currency += 1000;
    Bar().UpdateCurrencyText(true);
    std::vector<std::string> shown;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        shown.push_back(Text(Bar().txtCurrency));
    }
    EXPECT_EQ(shown.back(), "3,500");
    EXPECT_TRUE(std::find_if(shown.begin(), shown.end(),
                             [](const std::string& s) { return s != "2,500" && s != "3,500"; }) !=
                shown.end())
        << "amounts in between";
    // Steps of the count-up come with the physics steps (0.02 s), so its end lands within a frame of 0.5 s.
    EXPECT_LE(std::find(shown.begin(), shown.end(), "3,500") - shown.begin(), 31);

    DataManager::instance()->userData.Currency = 100;
    Bar().UpdateCurrencyText(false);
    EXPECT_EQ(Text(Bar().txtCurrency), "100");
    EXPECT_EQ(Bar().currentCurrency, 100) << "the start of the next count-up";
}

TEST_F(TopBarTest, FiveCoinsFlyToTheIconAboveThePopupsAndTheBarGoesBackAfterTwoSeconds) {
    Boot();
    engine::Transform* home = Bar().transform().GetParent();
    const int index = Bar().transform().GetSiblingIndex();
    const engine::Vec2 icon = ui::CanvasPointOf(Bar().imgCurrency->gameObject());
    Bar().MoneyEffect({540, 900, 0}, {2, 2, 1});
    EXPECT_EQ(Bar().transform().GetParent(), Bar().popupsTransform.Get());
    std::vector<engine::ObjectId> seen;
    Coins(seen);
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        Coins(seen);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Coins(seen), 0) << "every coin landed within 0.5 s";
    EXPECT_EQ(ui::CanvasPointOf(Bar().imgCurrency->gameObject()), icon) << "the icon is back from its punch";
    Seconds(1.6);
    EXPECT_EQ(Bar().transform().GetParent(), home);
    EXPECT_EQ(Bar().transform().GetSiblingIndex(), index);
}

}  // namespace
}  // namespace ingametest
