// The floating stick: its base appears where the finger goes down, the axes follow the drag within the
// base's reach, and let go they read 0; press, drag and release are raised in that order.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/VirtualJoystick.h"

namespace {

using engine::Vec2;

class Joystick : public uitest::UiTest {
protected:
    engine::VirtualJoystick* stick = nullptr;
    std::vector<std::string> heard;

    void SetUp() override {
        UiTest::SetUp();
        engine::Image* area = ImageBox("Area", 1080, 1000, 0, -460);
        stick = area->gameObject().AddComponent<engine::VirtualJoystick>();
        engine::RectTransform* base = Box("Background", 300, 300, 0, 0, &area->transform());
        stick->background = base;
        stick->handle = Box("Handle", 100, 100, 0, 0, &base->transform());
        stick->onPointerDown.Add([this] { heard.push_back("down " + Axes()); });
        stick->onDrag.Add([this] { heard.push_back("drag " + Axes()); });
        stick->onPointerUp.Add([this] { heard.push_back("up " + Axes()); });
        Frames(1);
    }
    std::string Axes() const {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f,%.2f", stick->Horizontal(), stick->Vertical());
        return text;
    }
    /// Screen point of a canvas point (canvas origin bottom-left).
    Vec2 At(float x, float y) const { return canvas->CanvasToScreen({x, y}); }
};

TEST_F(Joystick, TheAxesFollowTheFingerFromWhereItWentDownWithinReachAndGoBackToZero) {
    EXPECT_FALSE(stick->background->gameObject().IsActiveSelf()) << "no base until a finger is down";
    events.QueuePointerDown(At(300, 400));
    Frames(1);
    EXPECT_TRUE(stick->IsPressed());
    EXPECT_TRUE(stick->background->gameObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(stick->Reach(), 150);

    events.QueuePointerMove(At(300 + 75, 400));  // half the reach to the right
    Frames(1);
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-3f);
    EXPECT_NEAR(stick->Vertical(), 0, 1e-3f);
    events.QueuePointerMove(At(300, 400 + 600));  // far up: clamped to the rim
    Frames(1);
    EXPECT_NEAR(stick->Vertical(), 1, 1e-3f);
    EXPECT_NEAR(stick->Direction().Length(), 1, 1e-3f);
    EXPECT_NEAR(stick->handle->anchoredPosition().y, 150, 1e-2f);

    events.QueuePointerUp(At(300, 1000));
    Frames(1);
    EXPECT_FALSE(stick->IsPressed());
    EXPECT_EQ(stick->Direction(), Vec2{});
    EXPECT_EQ(heard, (std::vector<std::string>{"down 0.00,0.00", "drag 0.50,0.00", "drag 0.00,1.00",
                                               "up 0.00,0.00"}));

    // A new press starts a new base: the same finger offset means the same deflection anywhere.
    events.QueuePointerDown(At(800, 200));
    events.QueuePointerMove(At(800 - 150, 200));
    Frames(1);
    EXPECT_NEAR(stick->Horizontal(), -1, 1e-3f);
}

TEST_F(Joystick, ADeflectionInsideTheDeadZoneReadsZero) {
    stick->deadZone = 0.2f;
    events.QueuePointerDown(At(500, 400));
    events.QueuePointerMove(At(500, 400 + 20));  // past the drag threshold, inside the dead zone
    Frames(1);
    EXPECT_EQ(stick->Direction(), Vec2{});
    events.QueuePointerMove(At(500, 400 + 60));
    Frames(1);
    EXPECT_NEAR(stick->Vertical(), 0.4f, 1e-3f);
}

}  // namespace
