// The headless half of drawing: meshes, materials, the collector, and the camera's projections that
// game code shares with the renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/StaticBatching.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "support/MeshWinding.h"

namespace {

using namespace engine;

// The screen is 540 by 960, so its centre is (270, 480), the point the projection test measures
// its offsets from. Change one and the other must follow.
class GraphicsTest : public enginetest::EngineTest {
protected:
    // The screen belongs to the test's engine, so nothing needs putting back.
    void SetUp() override { Screen::SetSize({540, 960}); }

    /// A camera 10 units above the origin looking straight down, its screen-up along world +z.
    Camera* TopDownCamera() {
        auto* go = GameObject::Create("Camera");
        // Camera::main() looks for this tag, so calling this helper also decides which camera
        // counts as the main one.
        go->tag = "MainCamera";
        go->transform().SetPosition({0, 10, 0});
        // A quarter turn about x swings forward from +z to straight down and carries the camera's
        // up from +y to +z.
        go->transform().SetRotation(Quat::Euler({90, 0, 0}));
        return go->AddComponent<Camera>();
    }

    // All these objects point at the one shared box mesh. A test that needs a different or altered
    // mesh must swap the filter's pointer, since editing the box would change every other
    // drawable. A null material is allowed and makes an object that Collect has to skip.
    MeshRenderer* Drawable(const char* name, std::shared_ptr<Material> material) {
        auto* go = GameObject::Create(name);
        go->AddComponent<MeshFilter>()->mesh = Mesh::Primitive(PrimitiveType::Box);
        auto* r = go->AddComponent<MeshRenderer>();
        r->material = std::move(material);
        return r;
    }

    GraphicsSystem graphics;
};

TEST_F(GraphicsTest, TopDownCameraShowsWorldAxesTheWayAPlayerExpects) {
    Camera* camera = TopDownCamera();
    struct Case {
        Vec3 world;
        const char* where;
        int dx, dy;  // sign of the offset from the screen centre
    } cases[] = {{{0, 0, 0}, "centre", 0, 0},
                 {{2, 0, 0}, "world +x is screen right", 1, 0},
                 {{0, 0, 2}, "world +z is screen up", 0, 1},
                 {{-1, 0, -3}, "and the opposite corner", -1, -1}};
    for (const Case& c : cases) {
        const Vec3 s = camera->WorldToScreenPoint(c.world);
        // Half a pixel either side of the centre counts as zero, so float noise on the centre
        // point does not read as a direction.
        auto sign = [](float v) { return v > 0.5f ? 1 : (v < -0.5f ? -1 : 0); };
        EXPECT_EQ(sign(s.x - 270), c.dx) << c.where;
        EXPECT_EQ(sign(s.y - 480), c.dy) << c.where;
        // The z of a screen point is depth along the view axis, not distance from the camera: (-1,
        // 0, -3) is about 10.49 units away but must still read 10.
        EXPECT_NEAR(s.z, 10 - c.world.y, 1e-4) << c.where;
    }
    // At height 11 the depth is 10 - 11 = -1. The negative sign is how a caller can tell that such
    // a point is not in view.
    EXPECT_LT(camera->WorldToScreenPoint({0, 11, 0}).z, 0) << "a point above the camera lies behind it";
}

TEST_F(GraphicsTest, ScreenPointToRayPassesBackThroughTheProjectedPoint) {
    Camera* camera = TopDownCamera();
    camera->transform().SetPosition({3, 12, -7});
    // With pitch, yaw and an off-origin position together, a swapped axis or a missing translation
    // can no longer cancel out as it might looking straight down.
    camera->transform().SetRotation(Quat::Euler({62, 15, 0}));  // a tilted follow camera
    camera->fieldOfView = 45;
    for (Vec3 world : {Vec3{0, 0, 0}, Vec3{4, 1, 2}, Vec3{-3, 0.5f, 5}}) {
        const Vec3 s = camera->WorldToScreenPoint(world);
        const Ray ray = camera->ScreenPointToRay({s.x, s.y});
        // The dot product gives the distance along the ray to the spot nearest the world point, so
        // what is left between the two is the ray's sideways miss. This holds wherever on the line
        // the ray starts, but only for a unit direction, hence the length check below.
        const float along = Dot(world - ray.origin, ray.direction);
        EXPECT_LT(Distance(ray.GetPoint(along), world), 1e-3f) << world.x << "," << world.y << "," << world.z;
        EXPECT_NEAR(ray.direction.Length(), 1, 1e-5);
    }
}

// An untagged camera serves as a fallback, a tagged one takes over although it was created later,
// and switching its object off hands the role back. The answer must therefore follow the scene's
// present state.
TEST_F(GraphicsTest, TheMainCameraIsTheTaggedOne) {
    auto* plain = GameObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), plain);
    Camera* tagged = TopDownCamera();
    EXPECT_EQ(Camera::main(), tagged);
    tagged->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), plain);
}

// Five drawables are made and one may come through: the others lack a material, are inactive, are
// destroyed or have a mesh with a bad index.
TEST_F(GraphicsTest, CollectKeepsOnlyWhatCanBeDrawnAndComposesThePose) {
    auto wall = std::make_shared<Material>(Color{0.5f, 0.5f, 0.5f, 1});
    MeshRenderer* drawn = Drawable("Drawn", wall);
    Drawable("NoMaterial", nullptr);
    Drawable("Hidden", wall)->gameObject().SetActive(false);
    MeshRenderer* destroyed = Drawable("Destroyed", wall);
    GameObject::Destroy(&destroyed->gameObject());  // gone for every reader before the end of the frame
    auto broken = std::make_shared<Mesh>();
    broken->SetVertices(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}});
    broken->SetTriangles({0, 1, 2});  // names a vertex that does not exist
    Drawable("Broken", wall)->GetComponent<MeshFilter>()->mesh = broken;

    auto* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    // With false the child keeps its local scale of 1 and so doubles in size under the parent. Had
    // it kept its world size, the corner checked below would land at x = 10 + 2 + 0.5 = 12.5
    // instead of 13.
    drawn->transform().SetParent(&parent->transform(), false);
    drawn->transform().SetLocalPosition({1, 0, 0});

    RenderList list;
    graphics.Collect(list);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].material, wall.get());
    const Vec3 corner = list.items[0].world.TransformPoint({0.5f, 0.5f, 0.5f});
    EXPECT_NEAR(corner.x, 13, 1e-4);  // parent at 10, child at 1 * 2, half a box * 2
    EXPECT_NEAR(corner.y, 1, 1e-4);
    // No camera exists in this scene, yet the item above was still collected: the list reports the
    // lack of a camera separately.
    EXPECT_FALSE(list.hasCamera);
}

TEST_F(GraphicsTest,
       StaticBatchingMergesStillOpaquePiecesByMaterialAndCellWhereTheyStoodLessTheirUndersides) {
    auto stone = std::make_shared<Material>(Color{0.6f, 0.5f, 0.4f, 1});
    auto wood = std::make_shared<Material>(Color{0.7f, 0.4f, 0.2f, 1});
    auto ground = std::make_shared<Material>(Color{0.3f, 0.3f, 0.3f, 1});
    auto* root = GameObject::Create("Level");
    // Moving the root off the origin makes local and world positions differ, so a merge that
    // applied the root's offset twice or not at all would shift the triangles.
    root->transform().SetPosition({5, 0, 0});
    const auto piece = [&](const char* name, std::shared_ptr<Material> material, Vec3 at, Vec3 scale) {
        MeshRenderer* r = Drawable(name, std::move(material));
        r->transform().SetParent(&root->transform(), false);
        // The pieces turn about y only, so their undersides stay exactly level and the face-down
        // test below can pick them out.
        r->transform().SetLocalPose(at, Quat::Euler({0, 30, 0}), scale);
        return r;
    };
    piece("Wall A", stone, {1, 1, 1}, {2, 2, 0.5f});
    piece("Wall B", stone, {4, 1, 6}, {1, 2, 3});              // the same 10 m cell
    piece("Wall C", stone, {25, 1, 1}, {1, 2, 1});             // another cell
    piece("Crate", wood, {3, 0.5f, 3}, {1, 1, 1});             // the first cell, another material
    piece("Floor", ground, {15, -0.05f, 15}, {30, 0.1f, 30});  // wider than a cell: one batch
    // Left as they are: see-through, silhouetted, rewritten every frame, switched off.
    piece("Glass", std::make_shared<Material>(Color{1, 1, 1, 0.5f}, true), {2, 1, 2}, Vec3::One());
    piece("Hero", stone, {2, 1, 3}, Vec3::One())->silhouette = {0, 0, 1, 0.5f};
    auto cone = Mesh::CreatePrimitive(PrimitiveType::Box);
    // This box is built separately because marking the shared one dynamic would mark every piece
    // in the scene.
    cone->MarkDynamic();
    piece("Cone", stone, {3, 0, 2}, Vec3::One())->GetComponent<MeshFilter>()->mesh = cone;
    piece("Off", stone, {1, 0, 1}, Vec3::One())->SetEnabled(false);

    // Every triangle of the merged materials in world space, rounded, per material: what the player sees
    // from above, so without the faces turned straight down (by their winding: clockwise from outside).
    using Triangle = std::array<long, 9>;
    // Returns the triangles grouped by material and the number of items set aside as not
    // mergeable. The groups are keyed by material address, so a merged mesh must draw with the
    // very same Material object to compare equal.
    const auto triangles = [&](bool withFacesDown) {
        RenderList list;
        graphics.Collect(list);
        std::map<const Material*, std::vector<Triangle>> seen;
        int kept = 0;
        for (const RenderItem& item : list.items) {
            if (item.material->transparent || item.silhouette.a > 0 || item.mesh->isDynamic()) {
                ++kept;
                continue;
            }
            const auto& v = item.mesh->vertices();
            const auto& t = item.mesh->triangles();
            for (size_t i = 0; i < t.size(); i += 3) {
                const Vec3 a = item.world.TransformPoint(v[t[i]]), b = item.world.TransformPoint(v[t[i + 1]]),
                           c = item.world.TransformPoint(v[t[i + 2]]);
                // With this winding the cross product points out of the box: y is -1 for an
                // underside, 0 for a side and 1 for a top, so the limit of -0.99 drops undersides
                // alone.
                if (!withFacesDown && Cross(b - a, c - a).Normalized().y < -0.99f) continue;
                Triangle tri;
                for (size_t k = 0; k < 3; ++k) {
                    const Vec3 p = item.world.TransformPoint(v[t[i + k]]);
                    // Rounding to thousandths absorbs the small float differences of baking a
                    // transform into vertices: 1.2344 becomes 1234. Corners keep their order, so a
                    // merge that reversed a triangle would show up.
                    tri[k * 3] = std::lround(p.x * 1000), tri[k * 3 + 1] = std::lround(p.y * 1000);
                    tri[k * 3 + 2] = std::lround(p.z * 1000);
                }
                seen[item.material].push_back(tri);
            }
        }
        // Merging may change the order in which triangles come out, so each group is sorted before
        // it is compared.
        for (auto& [material, list] : seen)
            std::sort(list.begin(), list.end());
        return std::make_pair(seen, kept);
    };
    const auto [before, keptBefore] = triangles(false);
    size_t facesDown = 0;
    // Counting the undersides first shows that the filter really finds them: two triangles for
    // each of three walls, the crate and the floor, ten in all.
    for (const auto& [material, list] : triangles(true).first)
        facesDown += list.size() - before.at(material).size();
    EXPECT_EQ(facesDown, 5u * 2u) << "the underside of each of the five boxes";

    EXPECT_EQ(StaticBatching::Combine(*root, 10), 4);  // stone in two cells, wood, the ground
    // This time faces turned down are included, while the earlier set left them out. The two can
    // match only if Combine dropped the undersides and nothing else.
    const auto [after, keptAfter] = triangles(true);
    EXPECT_EQ(after, before) << "the same triangles seen from above, in the same places and materials";
    EXPECT_EQ(keptAfter, keptBefore);
    RenderList list;
    graphics.Collect(list);
    // Four merged meshes plus the glass, the hero and the cone. The switched-off piece is not
    // collected.
    EXPECT_EQ(list.items.size(), 4u + 3u);
    for (const RenderItem& item : list.items)
        if (item.material == stone.get() && item.silhouette.a == 0 && !item.mesh->isDynamic()) {
            // A cell's mesh keeps to its cell (give or take the pieces' own size).
            const Vec3 centre = item.world.TransformPoint(item.mesh->boundsCentre());
            // Walls A and B together span about 5 units in x. With Wall C joined in, the span
            // would be about 26 and the centre near x = 18, which falls in the gap between 15 and
            // 25 that the next check forbids.
            EXPECT_LT(item.mesh->boundsExtent().x, 6.0f);
            EXPECT_TRUE(centre.x < 5 + 10 || centre.x > 5 + 20) << centre.x;
        }
    // The pieces' objects stay (their colliders live there); only what drew them went.
    for (auto* r : FindObjectsOfType<MeshRenderer>())
        EXPECT_NE(r->gameObject().GetName(), "Wall A");
    // The second four are the glass, the hero, the cone and the switched-off piece, whose filter
    // is still found although its renderer draws nothing.
    EXPECT_EQ(FindObjectsOfType<MeshFilter>().size(), 4u + 4u);  // merged, and the four left as they were
}

TEST(MeshTest, BuiltInShapesAreDrawableSharedAndAboutAUnitAcrossAtEveryDetail) {
    for (PrimitiveType type :
         {PrimitiveType::Box, PrimitiveType::Capsule, PrimitiveType::Sphere, PrimitiveType::Disc,
          PrimitiveType::SoftDisc, PrimitiveType::Cylinder, PrimitiveType::Cone, PrimitiveType::Torus}) {
        // Starts empty for each shape, so the fine mesh has nothing to be compared with.
        std::shared_ptr<const Mesh> finer;
        for (MeshDetail detail : {MeshDetail::Fine, MeshDetail::Medium, MeshDetail::Coarse}) {
            const auto name = std::to_string(static_cast<int>(type)) + " at detail " +
                              std::to_string(static_cast<int>(detail));
            auto mesh = Mesh::Primitive(type, detail);
            ASSERT_TRUE(mesh->IsDrawable()) << name;
            // Asking twice must give the same object, not an equal copy, so that users of a shape
            // share one mesh.
            EXPECT_EQ(mesh, Mesh::Primitive(type, detail));
            EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
            float maxX = 0;
            for (Vec3 v : mesh->vertices())
                maxX = std::max(maxX, std::abs(v.x));
            EXPECT_NEAR(maxX, 0.5f, 1e-4) << name;
            if (finer) {
                EXPECT_LE(mesh->vertices().size(), finer->vertices().size()) << name;
                // A detail no coarser than the one above it must be that very mesh, or the two split one
                // draw.
                if (mesh->vertices().size() == finer->vertices().size()) {
                    EXPECT_EQ(mesh, finer) << name;
                }
            }
            // Each detail is compared with the one before it, so the loop has to run from fine to
            // coarse.
            finer = mesh;
        }
    }
    float top = 0;
    for (Vec3 v : Mesh::Primitive(PrimitiveType::Capsule)->vertices())
        top = std::max(top, v.y);
    EXPECT_NEAR(top, 1, 1e-4) << "a capsule stands two units tall, centred";
}

TEST(MeshTest, EveryShapeWindsItsOutsideClockwiseAtEveryDetail) {
    for (PrimitiveType type :
         {PrimitiveType::Box, PrimitiveType::Capsule, PrimitiveType::Sphere, PrimitiveType::Disc,
          PrimitiveType::SoftDisc, PrimitiveType::Cylinder, PrimitiveType::Cone, PrimitiveType::Torus}) {
        EXPECT_EQ(meshtest::InwardTriangles(*Mesh::Primitive(type)), 0) << static_cast<int>(type);
        // Three is the fewest segments that can close a ring, and 10, unlike 8, does not divide by
        // four, so the winding is tried without quarter symmetry too.
        for (int segments : {3, 8, 10})
            EXPECT_EQ(meshtest::InwardTriangles(*Mesh::CreatePrimitive(type, segments)), 0)
                << static_cast<int>(type) << " with " << segments << " segments";
    }
}

TEST(MeshTest, ACombinedMeshPlacesEachPieceWithItsColourAndTrueNormals) {
    // The returned pointer is dropped at once, so these references rely on the shared shapes being
    // kept alive elsewhere.
    const Mesh& box = *Mesh::Primitive(PrimitiveType::Box);
    const Mesh& sphere = *Mesh::Primitive(PrimitiveType::Sphere);
    const Mesh broken;  // no triangles: left out
    const Color red{1, 0, 0, 1};
    // The unusable mesh sits between the two good ones on purpose: skipping it must not disturb
    // the index offset of the piece after it. The sphere gives no colour and so takes the default.
    const std::vector<engine::MeshPart> parts{
        {&box, engine::Mat4::TRS({2, 0, 0}, engine::Quat::Identity(), engine::Vec3::One()), red},
        {&broken},
        {&sphere, engine::Mat4::TRS({}, engine::Quat::Identity(), {1, 0.25f, 1})}};
    auto combined = Mesh::Combine(parts);
    ASSERT_TRUE(combined->IsDrawable());
    const size_t boxVertices = box.vertices().size();
    ASSERT_EQ(combined->vertices().size(), boxVertices + sphere.vertices().size());
    EXPECT_EQ(combined->triangles().size(), box.triangles().size() + sphere.triangles().size());
    EXPECT_EQ(combined->triangles()[box.triangles().size()], sphere.triangles()[0] + boxVertices)
        << "the second piece's indices point at its own vertices";
    EXPECT_NEAR(combined->vertices()[0].x, box.vertices()[0].x + 2, 1e-5);
    // Green is the channel that tells the two apart: red has 0 there and white has 1, while both
    // have a full red channel.
    EXPECT_EQ(combined->colors()[0].g, 0) << "the box is tinted red";
    EXPECT_EQ(combined->colors()[boxVertices].g, 1) << "the sphere keeps its white";
    // A sphere flattened to a quarter of its height: its surface normals tilt towards the poles by 4.
    for (size_t i = 0; i < sphere.vertices().size(); ++i) {
        const Vec3 n = sphere.normals()[i];
        // Normals scale by the inverse of the shape's scale, here 1 / 0.25 = 4 in y. For example
        // (0.6, 0.8, 0) becomes (0.6, 3.2, 0), about (0.18, 0.98, 0) at unit length. Moving it
        // like a position would tilt it the wrong way.
        const Vec3 expected = Vec3{n.x, 4 * n.y, n.z}.Normalized();
        const Vec3 got = combined->normals()[boxVertices + i];
        ASSERT_NEAR(engine::Dot(got, expected), 1, 1e-4) << i;
    }
}

// The version rises with each change of vertices, so a holder of derived data can compare numbers
// to learn that its copy is stale.
TEST(MeshTest, EveryChangeMovesTheVersionAndBadTrianglesAreRefused) {
    Mesh mesh;
    const std::vector<Vec3> fan{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    uint32_t v = mesh.version();
    mesh.SetVertices(fan);
    EXPECT_GT(mesh.version(), v);
    EXPECT_FALSE(mesh.IsDrawable()) << "no triangles yet";
    mesh.SetTriangles({0, 1});
    EXPECT_TRUE(mesh.triangles().empty()) << "two indices are no triangle";
    mesh.SetTriangles({0, 1, 2});
    ASSERT_TRUE(mesh.IsDrawable());
    v = mesh.version();
    // The triangles stay as they were while the vertices shrink from three to two, so whether a
    // mesh can be drawn has to be judged against its present vertices, not once when the triangles
    // are set.
    mesh.SetVertices(std::vector<Vec3>{{0, 0, 0}, {2, 0, 0}});
    EXPECT_GT(mesh.version(), v);
    EXPECT_FALSE(mesh.IsDrawable()) << "index 2 outlived its vertex";
    // Normals are resized along with the vertices, to keep one for each.
    EXPECT_EQ(mesh.normals().size(), 2u);
}

TEST(MeshTest, AFanFollowsItsChangingCountWithTrianglesAboutItsFirstVertex) {
    Mesh mesh;
    std::vector<Vec3> points{{0, 0, 0}};
    for (int k = 0; k < 6; ++k)
        points.push_back({static_cast<float>(k), 0, 1});
    // The count shrinks, grows back and shrinks again, so indices left over from a longer fan, or
    // missing after a shorter one, would be caught.
    for (size_t count : {7u, 4u, 7u, 3u}) {
        const uint32_t v = mesh.version();
        // The second argument gives the bounds, a centre and a radius of 6, which are taken as
        // stated rather than measured: the farthest point used is only about 5.1 away.
        mesh.SetFan(std::span(points).first(count), {Vec3{}, 6});
        EXPECT_GT(mesh.version(), v);
        ASSERT_TRUE(mesh.IsDrawable()) << count;
        ASSERT_EQ(mesh.vertices().size(), count);
        ASSERT_EQ(mesh.normals().size(), count);
        std::vector<uint32_t> expected;
        // Four points give (0, 2, 1) and (0, 3, 2): n points always make n - 2 triangles, all
        // sharing point 0.
        for (uint32_t k = 2; k < count; ++k)
            expected.insert(expected.end(), {0, k, k - 1});
        EXPECT_EQ(mesh.triangles(), expected) << count;
        EXPECT_EQ(mesh.boundsRadius(), 6);
    }
    mesh.SetFan(std::span(points).first(2), {Vec3{}, 6});
    EXPECT_FALSE(mesh.IsDrawable()) << "two points make no triangle";
}

TEST(MaterialTest, GlossinessIsTheNamedValueAndStaysInRange) {
    Material m;
    // The value 3 is limited to 1 on its way in. The field and the name reach the same value, so
    // setting either one shows in the other.
    m.SetFloat("_Glossiness", 3);
    EXPECT_EQ(m.glossiness, 1);
    m.glossiness = 0.25f;
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.25f);
    // The second argument is only a fallback for a name that was never set. Once 0.1 is stored, it
    // wins over the same fallback.
    EXPECT_EQ(m.GetFloat("_Cutoff", 0.5f), 0.5f);
    m.SetFloat("_Cutoff", 0.1f);
    EXPECT_EQ(m.GetFloat("_Cutoff", 0.5f), 0.1f);
    EXPECT_EQ(Material(Color::White(), true).RenderQueue(), Material::kTransparentQueue);
}

}  // namespace
