/*
 * Queues pointer and key input, runs frames, and checks how buttons, toggles, drag receivers,
 * filled images and key polling respond. Queued input takes effect when Frames runs the loop, so a
 * test queues first, runs a frame and then reads a counter or log that its listeners filled.
 * Positions in canvas units go through Screen to become window pixels, while the test that resizes
 * the window queues pixels directly. Boxes made without an offset are centred at canvas (540,
 * 960), which is why so many presses land there.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "UiFixture.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using uitest::UiTest;

namespace {

// Records every pointer callback it gets, with the canvas position.
class PointerSpy : public Component, public PointerReceiver {
public:
    // Not owned: it points at a vector in the test body. Null turns the log off, but events are
    // still kept.
    std::vector<std::string>* log = nullptr;
    // Callbacks in order of arrival, so an index here matches the same entry of a log that only
    // this spy writes to.
    std::vector<PointerEvent> events;

    void OnPointerDown(const PointerEvent& e) override { Record("Down", e); }
    void OnPointerUp(const PointerEvent& e) override { Record("Up", e); }
    void OnPointerClick(const PointerEvent& e) override { Record("Click", e); }
    void OnBeginDrag(const PointerEvent& e) override { Record("BeginDrag", e); }
    void OnDrag(const PointerEvent& e) override { Record("Drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Record("EndDrag", e); }

private:
    // Prefixes the object's name, giving entries such as "Stick.Down", so a log also shows who
    // received the callback.
    void Record(const std::string& what, const PointerEvent& e) {
        if (log) log->push_back(gameObject().GetName() + "." + what);
        events.push_back(e);
    }
};

class ButtonTest : public UiTest {
protected:
    // Not owned. It goes stale once the button's object is destroyed, so a test that does that has
    // to check through a Ref instead.
    Button* button = nullptr;
    int clicks = 0;

    void SetUp() override {
        UiTest::SetUp();
        Image* image = ImageBox("Button", 300, 120);
        button = image->gameObject().AddComponent<Button>();
        // The label on top is what the finger actually hits; the click must still reach the button.
        Box("Label", 300, 120, 0, 0, &image->transform())->gameObject().AddComponent<Text>()->text = "OK";
        // Counts for the whole fixture. Listeners that a test adds later run as well as this one,
        // not in its place.
        button->onClick.AddListener([this] { ++clicks; });
    }
};

TEST_F(ButtonTest, ClickFiresOnceInTheNextInputPhase) {
    // The result comes back before any frame runs and says whether the button can be reached; the
    // tests below get false for an inactive or covered one.
    EXPECT_TRUE(events.Click(button->gameObject()));
    EXPECT_EQ(clicks, 0);  // nothing runs outside the frame loop
    Frames(1);
    EXPECT_EQ(clicks, 1);
    // Further frames without new input show that the click is used up, not delivered again.
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

struct PressCase {
    const char* name;
    Vec2 press, release;  // canvas units
    bool interactable;
    int clicks;
};

// GoogleTest prints a parameter through this operator, so a failing case shows its name instead of
// raw bytes.
std::ostream& operator<<(std::ostream& os, const PressCase& c) {
    return os << c.name;
}

// Each case gets a fresh fixture, so clicks starts at 0 and the cases can't affect each other.
class ButtonPress : public ButtonTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPress, ClicksOnlyWhenPressedAndReleasedOverAnInteractableButton) {
    const PressCase& c = GetParam();
    button->interactable = c.interactable;
    events.QueuePointerDown(Screen(c.press.x, c.press.y));
    // Press and release fall in separate frames, so the button has to remember its press from one
    // frame to the next.
    Frames(1);
    events.QueuePointerUp(Screen(c.release.x, c.release.y));
    Frames(1);
    EXPECT_EQ(clicks, c.clicks) << c.name;
}

// The button is 300 x 120 around (540, 960), so it covers x 390 to 690 and y 900 to 1020. (560,
// 970) is inside; (540, 1500) lies far above it.
INSTANTIATE_TEST_SUITE_P(
    Presses, ButtonPress,
    ::testing::Values(PressCase{"press and release inside", {540, 960}, {560, 970}, true, 1},
                      PressCase{"released outside", {540, 960}, {540, 1500}, true, 0},
                      PressCase{"pressed outside, released inside", {540, 1500}, {540, 960}, true, 0},
                      PressCase{"not interactable", {540, 960}, {540, 960}, false, 0}));

TEST_F(ButtonTest, InactiveOrDisabledButtonDoesNotClick) {
    button->SetEnabled(false);
    events.Click(button->gameObject());
    Frames(1);
    // Enabled again so that only the inactive object can be what stops the second click.
    button->SetEnabled(true);
    button->gameObject().SetActive(false);
    EXPECT_FALSE(events.Click(button->gameObject()));
    Frames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ButtonCoveredByAPopupBlockerIsNotClicked) {
    Image* blocker = ImageBox("Blocker", 0, 0);
    // The box was made with zero size; stretching it makes it fill the canvas. As a later sibling
    // of the button it is drawn over it and takes the press first.
    blocker->rectTransform().Stretch();
    blocker->color = {0, 0, 0, 0.5f};
    EXPECT_FALSE(events.Click(button->gameObject()));
    Frames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, HandlerMayDestroyItsPopupAndOpenAnother) {
    // The classic close button: destroys its own window and opens the next one at the same place.
    Button* next = nullptr;
    int nextClicks = 0;
    // Runs while the button is still dispatching its own click, so the dispatch has to survive the
    // loss of the object that owns the listener list.
    button->onClick.AddListener([&] {
        GameObject::Destroy(&button->gameObject());
        Image* img = ImageBox("Next", 300, 120);
        next = img->gameObject().AddComponent<Button>();
        next->onClick.AddListener([&] { ++nextClicks; });
    });
    // A Ref turns false once its target is destroyed, which a raw pointer could not show.
    Ref<Button> ref = button;
    events.Click(button->gameObject());
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ref);
    // ASSERT, not EXPECT: next is dereferenced below, so the test must stop here if the handler
    // never ran.
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(nextClicks, 0);  // the click that opened it does not also press it

    events.Click(next->gameObject());
    Frames(1);
    EXPECT_EQ(nextClicks, 1);
}

TEST_F(UiTest, PressDragReleaseDeliversInOrderWithCanvasPositions) {
    Screen::SetSize({540, 960});  // half-size window: one pixel is two canvas units
    std::vector<std::string> log;
    Image* area = ImageBox("Stick", 400, 400);
    auto* spy = area->gameObject().AddComponent<PointerSpy>();
    spy->log = &log;

    // Pixels, not canvas units: (270, 480) is the canvas point (540, 960), the middle of the
    // stick.
    events.QueuePointerDown({270, 480});
    Frames(1);
    events.QueuePointerMove({272, 480});  // under the drag threshold
    Frames(1);
    // Now 20 pixels from the press, past the threshold. This one move brings both BeginDrag and
    // the first Drag.
    events.QueuePointerMove({290, 480});
    Frames(1);
    events.QueuePointerMove({300, 470});
    // Released where the last move ended, so it adds no Drag of its own.
    events.QueuePointerUp({300, 470});
    Frames(1);

    // The receiver took its own drag, so its press still counts as a click when released over it.
    EXPECT_EQ(log, (std::vector<std::string>{"Stick.Down", "Stick.BeginDrag", "Stick.Drag", "Stick.Drag",
                                             "Stick.Up", "Stick.Click", "Stick.EndDrag"}));
    // Entries 0 to 3 are Down, BeginDrag, Drag, Drag. The last move went from pixel (290, 480) to
    // (300, 470), which is canvas (580, 960) to (600, 940), hence a delta of (20, -20).
    const PointerEvent& lastDrag = spy->events[3];
    EXPECT_EQ(lastDrag.position, (Vec2{600, 940}));
    EXPECT_EQ(lastDrag.delta, (Vec2{20, -20}));
    EXPECT_EQ(lastDrag.pressPosition, (Vec2{540, 960}));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Input reports window pixels, unlike the canvas positions in PointerEvent.
    EXPECT_EQ(Input::mousePosition(), (Vec2{300, 470}));
}

// The button takes the press but not the drag, which goes up to its parent. That is why the list
// logs no Down, Up or Click.
TEST_F(UiTest, DragOverAButtonGoesToTheListBehindAndCancelsTheClick) {
    std::vector<std::string> log;
    Image* list = ImageBox("List", 600, 600);
    list->gameObject().AddComponent<PointerSpy>()->log = &log;
    Image* item = ImageBox("Item", 300, 120, 0, 0, &list->transform());
    int clicks = 0;
    item->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    events.QueuePointerDown(Screen(540, 960));
    events.QueuePointerMove(Screen(540, 1000));
    // Back at the press point and over the item, so the drag alone is what cancels the click. The
    // release is also away from the last move, which accounts for the second Drag.
    events.QueuePointerUp(Screen(540, 960));
    Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"List.BeginDrag", "List.Drag", "List.Drag", "List.EndDrag"}));
}

TEST_F(UiTest, ToggleNotifiesOnClickAndSetIsOnButNotWithoutNotify) {
    Image* box = ImageBox("Music", 120, 120);
    auto* toggle = box->gameObject().AddComponent<Toggle>();
    Image* check = ImageBox("Check", 80, 80, 0, 0, &box->transform());
    toggle->graphic = check;
    // Called after graphic is assigned, so the check mark is brought in line with the off state
    // before the test starts.
    toggle->SetIsOnWithoutNotify(false);
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    EXPECT_FALSE(check->IsEnabled());
    events.Click(toggle->gameObject());
    Frames(1);
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    EXPECT_TRUE(check->IsEnabled());

    toggle->SetIsOn(true);  // no change, no event
    toggle->SetIsOn(false);
    // Changes the state and the check mark silently: changes stays at {true, false} although the
    // toggle is on again.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->IsEnabled());

    toggle->interactable = false;
    events.Click(toggle->gameObject());
    Frames(1);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes.size(), 2u);
}

struct FillCase {
    float in, out;
};

class ImageFill : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, FillAmountIsClampedAndReachesTheDrawList) {
    Image* bar = ImageBox("Bar", 600, 40);
    bar->type = ImageType::Filled;
    bar->SetFillAmount(GetParam().in);
    // Exact comparison is fine here: an amount is either kept as given or replaced by exactly 0 or
    // 1.
    EXPECT_EQ(bar->fillAmount(), GetParam().out);
    auto items = canvas->CollectDrawList();
    // The bar is the only graphic on the canvas; the ASSERT also guards the index below.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].fillAmount, GetParam().out);
}

// NaN needs its own case because it compares false with both bounds, so a clamp made of two plain
// comparisons would let it through. It has to come out as 0.
INSTANTIATE_TEST_SUITE_P(Amounts, ImageFill,
                         ::testing::Values(FillCase{0.25f, 0.25f}, FillCase{-0.5f, 0}, FillCase{1.5f, 1},
                                           FillCase{std::numeric_limits<float>::quiet_NaN(), 0},
                                           FillCase{std::numeric_limits<float>::infinity(), 1}));

TEST_F(UiTest, SimpleImageDrawsWholeWhateverItsFill) {
    Image* img = ImageBox("Plain", 100, 100);
    // The type is left at its default, so 0.3 must not reach the draw list and the item still
    // reports 1.
    img->SetFillAmount(0.3f);
    EXPECT_EQ(canvas->CollectDrawList().at(0).fillAmount, 1);
}

TEST_F(UiTest, BackKeyReleaseIsSeenForExactlyOneFrame) {
    int seen = 0;
    struct BackListener : Component {
        // A local class can't use the local variables of its function, so the counter is handed in
        // by pointer.
        int* seen = nullptr;
        void Update() override {
            if (Input::GetKeyUp(Key::Escape)) ++*seen;
        }
    };
    GameObject::Create("UIManager")->AddComponent<BackListener>()->seen = &seen;
    Frames(1);
    Input::QueueKeyDown(Key::Escape);
    Frames(2);
    EXPECT_EQ(seen, 0);  // held, not yet released
    Input::QueueKeyUp(Key::Escape);
    // Three frames but one count: the release is visible in the first and gone in the next two.
    Frames(3);
    EXPECT_EQ(seen, 1);
    // Press and release arrive within one frame, and the release must still be seen.
    Input::QueueKeyTap(Key::Escape);
    Frames(1);
    EXPECT_EQ(seen, 2);
}

TEST_F(UiTest, ArrowsAndLettersActAsAStick) {
    Input::QueueKeyDown(Key::RightArrow);
    Input::QueueKeyDown(Key::W);
    Frames(1);
    EXPECT_EQ(Input::GetAxisRaw(Axis::Horizontal), 1);
    EXPECT_EQ(Input::GetAxisRaw(Axis::Vertical), 1);
    // RightArrow is still down from the first frame, so the horizontal axis is +1 and -1 together,
    // which gives 0.
    Input::QueueKeyDown(Key::A);  // both sides held cancel out
    Input::QueueKeyUp(Key::W);
    Frames(1);
    EXPECT_EQ(Input::GetAxisRaw(Axis::Horizontal), 0);
    EXPECT_EQ(Input::GetAxisRaw(Axis::Vertical), 0);
}

}  // namespace
