// The cached world pose: a move anywhere above a transform reaches it, reads of an unchanged one read
// the cache, and change counts tell who moved.
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

class TransformTest : public EngineTest {
protected:
    // root -> mid -> leaf, and a sibling of mid
    Transform& root = GameObject::Create("root")->transform();
    Transform& mid = GameObject::Create("mid")->transform();
    Transform& leaf = GameObject::Create("leaf")->transform();
    Transform& sibling = GameObject::Create("sibling")->transform();
    void SetUp() override {
        mid.SetParent(&root, false);
        leaf.SetParent(&mid, false);
        sibling.SetParent(&root, false);
        mid.SetLocalPosition({0, 0, 2});
        leaf.SetLocalPosition({1, 0, 0});
    }
};

TEST_F(TransformTest, MovingAnAncestorMovesTheCachedWorldPoseOfEveryDescendant) {
    ExpectNear(leaf.GetPosition(), {1, 0, 2}, "at rest");  // fills the cache
    root.SetLocalPosition({10, 0, 0});
    ExpectNear(leaf.GetPosition(), {11, 0, 2}, "root moved");
    root.SetLocalRotation(Quat::Euler({0, 90, 0}));  // +z turns to +x, +x to -z
    ExpectNear(leaf.GetPosition(), {12, 0, -1}, "root turned");
    ExpectNear(leaf.Forward(), {1, 0, 0}, "the leaf faces where the root turned it");
    mid.SetLocalScale({2, 2, 2});
    ExpectNear(leaf.GetPosition(), {12, 0, -2}, "mid grew");
    ExpectNear(leaf.GetLossyScale(), {2, 2, 2}, "lossy scale");
    ExpectNear(leaf.InverseTransformPoint(leaf.TransformPoint({0.5f, 1, -3})), {0.5f, 1, -3}, "round trip");
    // Re-parented with its world pose kept, then without.
    leaf.SetParent(nullptr, true);
    ExpectNear(leaf.GetPosition(), {12, 0, -2}, "world pose kept");
    leaf.SetParent(&sibling, false);
    // Its local pose is now (12, 0, -2), turned a quarter: under the sibling, the root turns and moves it.
    ExpectNear(leaf.GetPosition(), {8, 0, -12}, "local pose kept");
}

TEST_F(TransformTest, ChangeCountsMoveForTheTransformAndItsDescendantsOnly) {
    struct Counts {
        uint32_t root, mid, leaf, sibling;
    };
    auto now = [&] {
        return Counts{root.ChangeCount(), mid.ChangeCount(), leaf.ChangeCount(), sibling.ChangeCount()};
    };
    Counts before = now();
    (void)leaf.GetPosition();
    (void)mid.GetRotation();
    Counts after = now();
    EXPECT_EQ(after.leaf, before.leaf) << "reading changes nothing";
    EXPECT_EQ(after.mid, before.mid);

    mid.SetLocalEulerAngles({0, 45, 0});
    after = now();
    EXPECT_EQ(after.root, before.root);
    EXPECT_EQ(after.sibling, before.sibling);
    EXPECT_GT(after.mid, before.mid);
    EXPECT_GT(after.leaf, before.leaf);

    // A second move before anyone read the pose still moves the count on.
    before = now();
    root.SetLocalPosition({0, 1, 0});
    const uint32_t once = leaf.ChangeCount();
    root.SetLocalPosition({0, 2, 0});
    EXPECT_GT(once, before.leaf);
    EXPECT_GT(leaf.ChangeCount(), once);
    // A new parent is a move too.
    before = now();
    sibling.SetParent(&mid, true);
    EXPECT_GT(sibling.ChangeCount(), before.sibling);
}

}  // namespace
