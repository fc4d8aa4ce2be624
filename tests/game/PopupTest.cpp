/*
 * Opens popups by name through UIHelper on a canvas with a popup layer, steps the engine, and
 * checks when they close and who is told. A template is a function registered under a resource
 * path that builds the popup's object; once shown, the popup is reached through its class's static
 * instance(). That slot holds one popup per class, so opening a class again is meaningful only
 * after the earlier one has closed. Time advances in fixed steps through Frames and Seconds, which
 * lets the tests look just before and just after a delay ends.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "examplepopup/TipPopup.h"
#include "game/scenes/GamePopups.h"
#include "game/services/audio/SoundManager.h"
#include "game/ui/framework/MessagePopup.h"
#include "game/ui/framework/UIHelper.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UiBuild.h"

using namespace game;

namespace {

// Two classes, because instance() is kept per class: a TestPopup and an OtherPopup can be open
// together.
struct TestPopup : PopupUI<TestPopup> {};
struct OtherPopup : PopupUI<OtherPopup> {};

class PopupTest : public gametest::GameTest {
protected:
    engine::EventSystem input;
    // These initialisers run after the GameTest constructor has made the engine, which the new
    // objects need. The layer is built on the canvas, so the canvas must stay declared first.
    engine::GameObject* canvas = ui::CanvasObject("Canvas", nullptr, 0);
    engine::GameObject* layer = ui::PopupLayer(canvas);
    SoundManager* sound = SoundManager::instance();

    PopupTest() {
        UIHelper::RegisterPopups(GamePopups());
        RegisterTemplate<TestPopup>("TestPopup", PopUpAnimate::SLIDEDOWN, true);
        RegisterTemplate<TestPopup>("BareTestPopup", PopUpAnimate::SLIDEDOWN, false);
        RegisterTemplate<OtherPopup>("OtherPopup", PopUpAnimate::SCALEUP, true);
    }

    template <class T>
    static void RegisterTemplate(const std::string& name, PopUpAnimate animate, bool withWindow) {
        // The builder runs later, when the popup is opened, so it copies its two settings instead
        // of referring to parameters that are gone by then.
        engine::Resources::Register(UIHelper::kPopupPath + name, [animate, withWindow] {
            engine::GameObject* root = ui::Stretched("Popup", nullptr);
            auto* popup = root->AddComponent<T>();
            popup->animate = animate;
            // Without this step the popup has no window to animate, the case that "BareTestPopup"
            // stands for.
            if (withWindow)
                popup->window = ui::Node("Window", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
            return root;
        });
    }
};

TEST_F(PopupTest, WithoutWindowClosesAtOnceInTheSameFrame) {
    int closed = 0;
    UIHelper::ShowPopUp<TestPopup>("BareTestPopup", nullptr, [&] { ++closed; });
    TestPopup* popup = TestPopup::instance();
    ASSERT_NE(popup, nullptr);
    // The Ref turns false once the popup is destroyed; the raw pointer could not tell.
    engine::Ref<TestPopup> ref = popup;
    popup->Close();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ref) << "destroyed in the frame of Close()";
    EXPECT_EQ(TestPopup::instance(), nullptr);
}

TEST_F(PopupTest, SlideDownShowsAndHidesOverAnimateTime) {
    bool closed = false;
    UIHelper::ShowPopUp<TestPopup>("TestPopup", nullptr, [&] { closed = true; });
    TestPopup* popup = TestPopup::instance();
    engine::Transform& window = popup->window->transform();
    EXPECT_FLOAT_EQ(window.GetLocalPosition().y, 2500);
    // 0.35 / kFrame rounds to 21 frames, which must cover the whole slide from 2500 down to 0.
    Seconds(0.35);
    EXPECT_NEAR(window.GetLocalPosition().y, 0, 1e-3);
    popup->Close();
    // The callback waits for the slide out, so it has not run when Close() returns.
    EXPECT_FALSE(closed);
    Seconds(0.35);
    EXPECT_TRUE(closed);
    EXPECT_EQ(TestPopup::instance(), nullptr);
}

TEST_F(PopupTest, TypedFormHandsItsCallbackUntypedDoesNot) {
    int calls = 0;
    // The untyped form opens the same popup but does not pass the callback on, so the count stays
    // 0 after Close().
    UIHelper::ShowPopUp("BareTestPopup", nullptr, [&] { ++calls; });
    TestPopup::instance()->Close();
    EXPECT_EQ(calls, 0);
    Frames(1);
    UIHelper::ShowPopUp<TestPopup>("BareTestPopup", nullptr, [&] { ++calls; });
    TestPopup::instance()->Close();
    EXPECT_EQ(calls, 1);
}

TEST_F(PopupTest, SecondPopupOfAClassWarnsAndRemovesItsComponent) {
    UIHelper::ShowPopUp("TestPopup");
    TestPopup* first = TestPopup::instance();
    // The warning case still returns the new object, so a caller must not take a non-null result
    // as proof that its popup lives.
    engine::GameObject* second = UIHelper::ShowPopUp("TestPopup");
    ASSERT_NE(second, nullptr) << "the object stays";
    EXPECT_EQ(second->GetComponent<TestPopup>(), nullptr) << "its popup component is gone";
    EXPECT_EQ(TestPopup::instance(), first);
}

TEST_F(PopupTest, InactivePopupIgnoresCloseAndMissingLayerCreatesNothing) {
    int closed = 0;
    UIHelper::ShowPopUp<TestPopup>("TestPopup", nullptr, [&] { ++closed; });
    TestPopup::instance()->gameObject().SetActive(false);
    TestPopup::instance()->Close();
    Seconds(1);
    EXPECT_EQ(closed, 0);
    // The layer is gone only after the next frame; from then on there is nowhere to put a popup
    // and ShowPopUp returns null.
    engine::GameObject::Destroy(layer);
    Frames(1);
    EXPECT_EQ(UIHelper::ShowPopUp("OtherPopup"), nullptr);
    EXPECT_EQ(OtherPopup::instance(), nullptr);
}

TEST_F(PopupTest, ClosingPlaysTheClickUnlessAutoClosing) {
    UIHelper::ShowPopUp("OtherPopup");
    // The channel index moves on by one for a played sound and wraps at kChannels, so comparing it
    // shows whether the click played.
    int before = sound->channel;
    OtherPopup::instance()->Close();
    EXPECT_EQ(sound->channel, (before + 1) % SoundManager::kChannels);
    // Lets the first OtherPopup finish closing, since AutoPopup below is built on the same class.
    Seconds(0.5);

    engine::Resources::Register(UIHelper::kPopupPath + std::string("AutoPopup"), [] {
        engine::GameObject* root = ui::Stretched("AutoPopup", nullptr);
        auto* popup = root->AddComponent<OtherPopup>();
        popup->animate = PopUpAnimate::AUTO_CLOSE;
        popup->autoCloseTime = 1;
        return root;
    });
    UIHelper::ShowPopUp("AutoPopup");
    // Read after opening, so the comparison at the end covers only the time the popup is open and
    // its closing.
    before = sound->channel;
    Seconds(0.9);
    EXPECT_NE(OtherPopup::instance(), nullptr);
    Seconds(0.2);
    EXPECT_EQ(OtherPopup::instance(), nullptr);
    EXPECT_EQ(sound->channel, before) << "an auto-close is silent";
}

TEST_F(PopupTest, UpdateMsgRestartsTheAutoCloseDelay) {
    // Registered under the game's own popup name, so that ShowMessage opens this version with its
    // known delay of 1 second.
    engine::Resources::Register(UIHelper::kPopupPath + std::string("MessagePopup"), [] {
        engine::GameObject* root = ui::Stretched("MessagePopup", nullptr);
        auto* popup = root->AddComponent<MessagePopup>();
        popup->animate = PopUpAnimate::AUTO_CLOSE;
        popup->autoCloseTime = 1;
        popup->message = ui::AddLabel(ui::Stretched("Text", root), "", 40);
        return root;
    });
    UIHelper::ShowMessage("hello");
    MessagePopup* message = MessagePopup::instance();
    ASSERT_NE(message, nullptr);
    Seconds(0.6);
    // At 0.6 s the delay starts over and now ends at 1.6 s. The popup must therefore live at 1.2
    // s, past the first deadline of 1.0 s, and be gone at 1.8 s.
    message->UpdateMsg("still here");
    Seconds(0.6);
    ASSERT_NE(MessagePopup::instance(), nullptr) << "UpdateMsg restarted the delay";
    EXPECT_EQ(message->message->text, "still here");
    Seconds(0.6);
    EXPECT_EQ(MessagePopup::instance(), nullptr);
}

TEST_F(PopupTest, MessagePopupWithoutCloseButtonClosesWhenTouched) {
    UIHelper::ShowMessage("tap me", false);
    MessagePopup* message = MessagePopup::instance();
    // Gives the popup time to finish opening before the click.
    Seconds(0.5);
    EXPECT_FALSE(message->_closeBtn->gameObject().IsActiveSelf());
    ASSERT_TRUE(input.Click(message->gameObject()));
    Seconds(0.5);
    EXPECT_EQ(MessagePopup::instance(), nullptr);
}

TEST_F(PopupTest, ANewPopupIsItsComponentItsTemplateAndOneRow) {
    const PopupTemplate table[] = {{"TipPopup", gametest::TipPopup::BuildTemplate}};
    UIHelper::RegisterPopups(table);
    bool closed = false;
    engine::GameObject* opened =
        UIHelper::ShowPopUp<gametest::TipPopup>("TipPopup", nullptr, [&] { closed = true; });
    gametest::TipPopup* tip = gametest::TipPopup::instance();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(&tip->gameObject(), opened);
    EXPECT_EQ(opened->transform().GetParent(), &layer->transform()) << "placed under the popup layer";
    EXPECT_EQ(tip->txtTip->text, "Walk behind the guards");
    Seconds(0.5);
    ASSERT_TRUE(input.Click(tip->btnGotIt->gameObject()));
    Seconds(0.5);
    EXPECT_TRUE(closed);
    EXPECT_EQ(gametest::TipPopup::instance(), nullptr);
}

TEST_F(PopupTest, BackKeyClosesOnlyTheFirstLivePopupInPriorityOrder) {
    auto* manager = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    // Getters instead of pointers, because popups come and go while the list stays. The position
    // in the list decides: TestPopup is closed although OtherPopup was opened after it.
    manager->backKeyPopups = {[]() -> PopupBase* { return TestPopup::instance(); },
                              []() -> PopupBase* { return OtherPopup::instance(); }};
    UIHelper::ShowPopUp("BareTestPopup");
    UIHelper::ShowPopUp("OtherPopup");
    Seconds(0.5);
    engine::Input::QueueKeyTap(engine::Key::Escape);
    Seconds(0.5);
    EXPECT_EQ(TestPopup::instance(), nullptr);
    EXPECT_NE(OtherPopup::instance(), nullptr);
}

}  // namespace
