// Events changed while they are being invoked, handlers tied to an owner, and the main-thread gate.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Event.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class Listener : public Component {
public:
    std::vector<int> heard;
};

class EventTest : public EngineTest {};

TEST_F(EventTest, AnInvocationCallsTheHandlersItBeganWithWhateverTheyChange) {
    Event<int> e;
    std::vector<std::string> log;
    int second = 0, added = 0;
    e.Add([&](int v) {
        log.push_back("first " + std::to_string(v));
        e.Remove(second);  // still called by this invocation
        added = e.Add([&](int w) { log.push_back("added " + std::to_string(w)); });  // from the next one
        if (v == 1) e.Invoke(2);  // a nested one no longer sees `second`
    });
    second = e.Add([&](int v) { log.push_back("second " + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "first 2", "second 1"}));
    log.clear();
    e.Remove(added);
    e.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first 3", "added 3"})) << "the outer call's addition stays";
}

TEST_F(EventTest, AThrowingHandlerStopsTheWalkButLeavesTheEventWhole) {
    Event<> e;
    int after = 0;
    bool fail = true;
    e.Add([&] {
        if (fail) throw std::runtime_error("handler failed");
    });
    int removed = e.Add([&] { ++after; });
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    EXPECT_EQ(after, 0);
    fail = false;
    e.Remove(removed);
    e.Add([&] { after += 10; });
    e.Invoke();
    EXPECT_EQ(after, 10);
}

TEST_F(EventTest, AHandlerTiedToAnOwnerDropsOutWhenTheOwnerIsDestroyed) {
    Event<int> e;
    Listener* listener = GameObject::Create("listener")->AddComponent<Listener>();
    e.Add(*listener, [listener](int v) { listener->heard.push_back(v); });  // a plain pointer is safe here
    e.Invoke(1);
    Component::Destroy(listener);
    EXPECT_FALSE(e.HasHandlers()) << "gone for the event at once, though freed at the end of the frame";
    e.Invoke(2);
    EXPECT_EQ(listener->heard, (std::vector<int>{1}));
    Frames(1);  // the listener's memory goes; the event no longer points at it
    e.Invoke(3);
}

// Main-thread gate ------------------------------------------------------------------------------------

TEST_F(EventTest, AnAnswerFromAnotherThreadRunsOnTheMainThreadWhileItsOwnerLives) {
    Listener* listener = GameObject::Create("listener")->AddComponent<Listener>();
    const std::thread::id main = std::this_thread::get_id();
    std::optional<std::thread::id> ranOn;
    std::vector<int> heard;
    auto answer = engine->Gate().Answer<int>(*listener, [&](Listener&, int v) {
        ranOn = std::this_thread::get_id();
        heard.push_back(v);
    });
    std::thread([answer] { answer(7); }).join();
    EXPECT_TRUE(heard.empty()) << "nothing runs before the frame drains the queue";
    Frames(1);
    EXPECT_EQ(heard, (std::vector<int>{7}));
    EXPECT_EQ(ranOn, main);

    // Posted while it lived, destroyed before the drain: dropped.
    std::thread([answer] { answer(8); }).join();
    Component::Destroy(listener);
    Frames(1);
    // Destroyed before the answer comes: dropped too.
    std::thread([answer] { answer(9); }).join();
    Frames(1);
    EXPECT_EQ(heard, (std::vector<int>{7}));
}

TEST_F(EventTest, AnAnswerAfterTheEngineShutTheGateGoesNowhere) {
    Listener* listener = GameObject::Create("listener")->AddComponent<Listener>();
    bool ran = false;
    auto answer = engine->Gate().Answer<>(*listener, [&](Listener&) { ran = true; });
    MainThreadGate kept = engine->Gate();
    EXPECT_TRUE(kept.IsOpen());
    engine.reset();  // shuts the gate before its queue goes
    EXPECT_FALSE(kept.IsOpen());
    std::thread([answer, kept] {
        answer();
        kept.Post([] {});
    }).join();
    engine = std::make_unique<Engine>();
    Frames(1);  // a new engine has a queue of its own
    EXPECT_FALSE(ran);
}

}  // namespace
