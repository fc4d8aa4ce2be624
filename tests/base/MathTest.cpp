// The 4 x 4 matrix against what the quaternion and vector code say, and the camera matrices.
#include <gtest/gtest.h>

#include "engine/base/Math.h"

using namespace engine;

namespace {

// Compares per component, so a failure shows which axis is off; the default tolerance leaves room
// for float rounding.
void ExpectNear(Vec3 a, Vec3 b, const char* what, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

struct Pose {
    Vec3 t;
    Vec3 euler;
    Vec3 s;
};

TEST(Mat4, TRSAgreesWithScaleRotateMoveAndItsInversesUndoIt) {
    // From simple to hard: identity, a single turn, everything mixed with a non-uniform scale, and
    // a negative scale. No scale is zero, since the inverses below could not bring the point back.
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, -2, 3}, {0, 90, 0}, {1, 1, 1}},
        {{-4, 5, 0.5f}, {30, -60, 15}, {2, 0.5f, 3}},
        {{7, 0, -7}, {180, 0, 45}, {-1, 1, 1}},  // mirrored
    };
    const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 4}};
    for (const Pose& pose : poses) {
        const Quat r = Quat::Euler(pose.euler);
        const Mat4 m = Mat4::TRS(pose.t, r, pose.s);
        for (Vec3 p : points) {
            // The expected point is built without matrices: scale, then rotate, then move. A
            // direction ignores the move, hence the subtraction of pose.t below.
            const Vec3 expected = pose.t + r.Rotate({p.x * pose.s.x, p.y * pose.s.y, p.z * pose.s.z});
            ExpectNear(m.TransformPoint(p), expected, "TRS point");
            ExpectNear(m.TransformDirection(p), expected - pose.t, "TRS direction");
            ExpectNear(Mat4::InverseTRS(pose.t, r, pose.s).TransformPoint(expected), p, "inverse TRS");
            ExpectNear(m.InverseAffine().TransformPoint(expected), p, "general inverse");
        }
    }
}

TEST(Mat4, ProductAppliesTheRightFactorFirstAndInvertsAShear) {
    const Mat4 turn = Mat4::TRS({}, Quat::Euler({0, 0, 90}), Vec3::One());  // +x to +y
    const Mat4 move = Mat4::TRS({5, 0, 0}, Quat::Identity(), Vec3::One());
    // Step by step: (1,0,0) turns to (0,1,0) and moves to (5,1,0). In the other order it moves to
    // (6,0,0) and turns to (0,6,0).
    ExpectNear((move * turn).TransformPoint({1, 0, 0}), {5, 1, 0}, "turned, then moved");
    ExpectNear((turn * move).TransformPoint({1, 0, 0}), {0, 6, 0}, "moved, then turned");
    // A non-uniform scale under a rotation shears: no TRS can undo it, the general inverse can.
    const Mat4 sheared = Mat4::TRS({}, Quat::Euler({0, 0, 30}), Vec3::One()) *
                         Mat4::TRS({1, 2, 3}, Quat::Identity(), {3, 1, 1});
    const Mat4 back = sheared.InverseAffine() * sheared;
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(back.m[i], Mat4::Identity().m[i], 1e-5) << i;
    // The zero y scale makes the determinant 0, so dividing by it would give infinities or NaN;
    // the comparison with the zero vector is exact.
    Mat4 flat = Mat4::TRS({}, Quat::Identity(), {1, 0, 1});
    EXPECT_EQ(flat.InverseAffine().TransformPoint({1, 1, 1}), Vec3{}) << "a singular matrix inverts to zeros";
}

TEST(Mat4, ACameraLooksDownMinusZAndProjectsItsFrustumOntoTheUnitCube) {
    const Vec3 eye{0, 10, -10};
    const Mat4 view = Mat4::LookAt(eye, {0, 0, 0}, Vec3::Up());
    // The eye is sqrt(200), about 14.14, from the target, and in view space what lies ahead has
    // negative z.
    const float distance = Vec3{0, 10, -10}.Length();
    ExpectNear(view.TransformPoint({0, 0, 0}), {0, 0, -distance}, "the target lies straight ahead");
    ExpectNear(view.TransformPoint(eye), {0, 0, 0}, "the eye is the origin");
    EXPECT_GT(view.TransformPoint({1, 0, 0}).x, 0) << "world +x is to the right when looking along +z";

    const Mat4 projection = Mat4::Perspective(60, 0.5f, 1, 100);
    ExpectNear(projection.ProjectPoint({0, 0, -1}), {0, 0, -1}, "near plane");
    ExpectNear(projection.ProjectPoint({0, 0, -100}), {0, 0, 1}, "far plane");
    // Half the 60 degree vertical field at depth 10: tan(30) x 10, about 5.77. The aspect of 0.5
    // halves that to about 2.89 for the right edge. The expected z comes from the point on the
    // axis, as depth does not change with x or y.
    const float top = std::tan(30 * kDeg2Rad) * 10;
    ExpectNear(projection.ProjectPoint({0, top, -10}), {0, 1, projection.ProjectPoint({0, 0, -10}).z},
               "the top edge of the field of view");
    ExpectNear(projection.ProjectPoint({top * 0.5f, 0, -10}), {1, 0, projection.ProjectPoint({0, 0, -10}).z},
               "the right edge, by the aspect");
}

}  // namespace
