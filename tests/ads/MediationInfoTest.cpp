/*
 * Checks how the mediation text is turned into ad instances, first by parsing hand-made texts and
 * then by querying a platform double and the simulated network. A text holds entries split by
 * "$$$", and an entry holds index, name, state and a JSON detail split by "~~~". The id comes from
 * the detail, or failing that from an instance map inside it. Damaged entries cost a log line each
 * but not the rest of the text, while a failed platform query gives no result at all.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "adapters/SimulatedAdMediation.h"
#include "game/services/ads/MediationInfo.h"

using adstest::Strings;
using game::AdsInformation;
using game::AdsType;
using game::MediationInfo;

namespace {

// No result and an empty array both come out as an empty list here, so a test that cares about the
// difference has to check the optional itself.
std::vector<std::string> Ids(const std::optional<std::vector<AdsInformation>>& all) {
    std::vector<std::string> ids;
    if (all)
        for (const auto& a : *all)
            ids.push_back(a.Id);
    return ids;
}

// Builds a single entry; callers put "$$$" between several of them.
std::string Entry(int index, const std::string& name, const std::string& state, const std::string& json) {
    return std::to_string(index) + "~~~" + name + "~~~" + state + "~~~" + json;
}

// A fragment rather than a complete object: it starts at a key and lacks the outer braces, so that
// a test can put an id of its own in front and close the object behind it.
constexpr const char* kMap =
    R"("controllerConfig":{"instancesMap":{)"
    R"("rewardedVideo":[{"demandGroupName":"a","instances":["rv-0","rv-1"]},{"demandGroupName":"b","instances":["other"]}],)"
    R"("interstitial":[{"demandGroupName":"a","instances":["is-0"]}]}})";

TEST(MediationInfoTest, IdComesFromTheFirstPresentKeyThenTheInstanceMapThenDefault) {
    // Rows with two keys pin the order of the search: placementId goes before adUnitId, and
    // adUnitId before zoneId. The search stops at the first key that is present, so a blank
    // placementId leads to the map and "rv-0" even though adUnitId holds "u".
    struct Case {
        const char* name;
        std::string json;
        AdsType kind;
        std::string id;
    } cases[] = {
        {"placementId", R"({"placementId":"p1","adUnitId":"u1"})", AdsType::RewardedVideo, "p1"},
        {"PlacementId", R"({"PlacementId":"P2"})", AdsType::RewardedVideo, "P2"},
        {"adUnitId", R"({"adUnitId":"u3","zoneId":"z"})", AdsType::RewardedVideo, "u3"},
        {"zoneId", R"({"zoneId":"z4"})", AdsType::RewardedVideo, "z4"},
        {"unitId", R"({"unitId":"n5"})", AdsType::RewardedVideo, "n5"},
        {"numeric id", R"({"placementId":12345})", AdsType::RewardedVideo, "12345"},
        {"first present key wins even when blank",
         std::string(R"({"placementId":"  ","adUnitId":"u",)") + kMap + "}", AdsType::RewardedVideo, "rv-0"},
        {"instance map of the interstitial kind", std::string(R"({"placementId":"",)") + kMap + "}",
         AdsType::Interstitial, "is-0"},
        {"no key, no map", R"({"name":"x"})", AdsType::RewardedVideo, "default"},
        {"map without instances", R"({"controllerConfig":{"instancesMap":{"rewardedVideo":[]}}})",
         AdsType::RewardedVideo, "default"},
        {"map of the wrong shape", R"({"controllerConfig":{"instancesMap":{"rewardedVideo":"x"}}})",
         AdsType::RewardedVideo, "default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ids(MediationInfo::Parse(Entry(0, "Net", "1", c.json), c.kind)), (Strings{c.id}));
    }
}

TEST(MediationInfoTest, InstanceMapIsWalkedInOrderAndAfreshForEachText) {
    // The blank id is what sends an entry to the map. A takes "rv-0", B has its own id and uses up
    // nothing, C takes "rv-1", and D finds the list used up.
    std::string blank = std::string(R"({"placementId":"",)") + kMap + "}";
    std::string text = Entry(0, "A", "1", blank) + "$$$" + Entry(1, "B", "0", R"({"placementId":"own"})") +
                       "$$$" + Entry(2, "C", "0", blank) + "$$$" + Entry(3, "D", "1", blank);
    // Only blank entries use the map; past its end the id is "default"; the second group is never used.
    EXPECT_EQ(Ids(MediationInfo::Parse(text, AdsType::RewardedVideo)),
              (Strings{"rv-0", "own", "rv-1", "default"}));
    // The same text again: a position kept from the first call would give A "default" instead of
    // "rv-0".
    EXPECT_EQ(Ids(MediationInfo::Parse(text, AdsType::RewardedVideo)),
              (Strings{"rv-0", "own", "rv-1", "default"}));
}

TEST(MediationInfoTest, BrokenEntriesAreSkippedWithALineAndTheRestKept) {
    const std::string good = Entry(0, "Good", "1", R"({"placementId":"g"})");
    const char* broken[] = {
        "0~~~OnlyTwo",                            // too few fields
        "x~~~Net~~~1~~~{\"placementId\":\"p\"}",  // index is not a number
        "0~~~Net~~~1~~~{\"placementId\":",        // JSON cut off
        "0~~~Net~~~1~~~[1,2]",                    // JSON but not an object
        "0~~~Net~~~1~~~not json at all",
    };
    for (AdsType kind : {AdsType::RewardedVideo, AdsType::Interstitial}) {
        std::string text = good;
        for (const char* b : broken)
            text += std::string("$$$") + b;
        // A valid entry after the broken ones proves that parsing went on to the end. Its state is
        // 0 and it is still returned, since parsing keeps unavailable instances and leaves the
        // choice to the caller.
        text += "$$$" + Entry(9, "Last", "0", R"({"zoneId":"l"})");
        enginetest::LogCapture log;
        auto all = MediationInfo::Parse(text, kind);
        EXPECT_EQ(Ids(all), (Strings{"g", "l"}));
        const char* prefix =
            kind == AdsType::RewardedVideo ? "GetAdsInformation: " : "GetInterstitialInformation: ";
        // One line for each of the five broken entries, with a prefix that tells which kind was
        // being read.
        EXPECT_EQ(log.Count(prefix), static_cast<int>(std::size(broken)));
    }
}

TEST(MediationInfoTest, StateAndEmptyPiecesAreReadLikeThePlatformWritesThem) {
    // Doubled separators make no empty fields or entries; a state that is not a number is -1 (unavailable).
    std::string text =
        "$$$0~~~~~~A~~~1~~~{\"placementId\":\"a\"}$$$$$$1~~~B~~~ready~~~{\"placementId\":\"b\"}$$$";
    // In the first entry six tildes stand between index and name. Read strictly they would give an
    // empty name and shift the other fields by one; dropping the empty piece leaves the usual
    // four.
    auto all = MediationInfo::Parse(text, AdsType::RewardedVideo);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 2u);
    EXPECT_EQ((*all)[0].Name, "A");
    EXPECT_TRUE((*all)[0].Available);
    EXPECT_EQ((*all)[0].Detail, "{\"placementId\":\"a\"}");
    EXPECT_FALSE((*all)[1].Available);
    EXPECT_FALSE(MediationInfo::Parse("", AdsType::RewardedVideo)) << "no text, no array";
    EXPECT_TRUE(Ids(MediationInfo::Parse("$$$", AdsType::RewardedVideo)).empty());
}

// The platform side is the services bundle's ad-mediation SDK.
class MediationPlatformTest : public adstest::AdsTest {};

TEST_F(MediationPlatformTest, PlatformQueryFailureIsLoggedAndGivesNothing) {
    mediation.platformThrows = true;
    // The queries find the SDK through the services bundle, so the double has to be placed in the
    // scene first.
    game::ServicesHolder::AddToScene({.ads = &mediation});
    enginetest::LogCapture log;
    EXPECT_FALSE(MediationInfo::GetAdsInformation());
    EXPECT_FALSE(MediationInfo::GetAvailableInterstitialInformation());
    EXPECT_EQ(log.Count("MediationInfo: platform class missing"), 2);
    game::ServicesHolder::AddToScene({});
    EXPECT_FALSE(MediationInfo::GetAdsInformation()) << "no SDK, no text";
    // The two failing calls were recorded before they threw; the third query found no SDK in the
    // bundle and made no call, so the count stays at 2.
    EXPECT_EQ(mediation.platformCalls.size(), 2u);
}

TEST_F(MediationPlatformTest, QueriesNameThePlatformMethodOfEachKind) {
    mediation.mediationText = Entry(0, "Off", "0", R"({"placementId":"off"})") + "$$$" +
                              Entry(1, "On", "1", R"({"placementId":"on"})");
    game::ServicesHolder::AddToScene({.ads = &mediation});
    auto rewarded = MediationInfo::GetAvailableAdsInformation();
    auto interstitial = MediationInfo::GetAvailableInterstitialInformation();
    ASSERT_TRUE(rewarded && interstitial);
    EXPECT_EQ(rewarded->Id, "on") << "the first available entry, not the first entry";
    // The platform method is chosen by the kind asked for, and asking for the available entry runs
    // the same query as asking for all.
    EXPECT_EQ(mediation.platformCalls,
              (Strings{"nimbus.mediationinfo.AdsInformation.GetAdsInformation",
                       "nimbus.mediationinfo.AdsInformation.GetInterstitialInformation"}));
}

TEST(MediationInfoTest, SimulatedNetworkAnswersInTheSameFormat) {
    game::SimulatedAdMediation sim(adstest::SimOptions(0));
    sim.Init("00000000");
    sim.Advance(0.1f);  // the first rewarded video is loaded
    enginetest::LogCapture log;
    auto rewarded = MediationInfo::Parse(
        sim.CallPlatformStatic(MediationInfo::kPlatformClass, "GetAdsInformation"), AdsType::RewardedVideo);
    auto interstitial = MediationInfo::Parse(
        sim.CallPlatformStatic(MediationInfo::kPlatformClass, "GetInterstitialInformation"),
        AdsType::Interstitial);
    // An empty log means that the parser skipped nothing, so the simulated text really follows the
    // format and does not merely yield some ids.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Ids(rewarded), (Strings{"sim-rv-1", "sim-backfill-rv"}));
    EXPECT_TRUE((*rewarded)[0].Available);
    EXPECT_EQ(Ids(interstitial), (Strings{"sim-is-1", "sim-backfill-is"}));
    EXPECT_FALSE((*interstitial)[0].Available) << "no interstitial was loaded";
    EXPECT_THROW(sim.CallPlatformStatic("other.Class", "GetAdsInformation"), std::exception);
}

}  // namespace
