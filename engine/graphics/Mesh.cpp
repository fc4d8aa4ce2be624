#include "engine/graphics/Mesh.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>

#include "engine/base/Log.h"
#include "engine/graphics/MeshBuilder.h"

namespace engine {
namespace {

// Atomic, so meshes created on different threads still draw different numbers; 0 is not handed out
// at the start.
std::atomic<uint64_t> g_nextMeshId{1};

void BuildBox(MeshBuilder& b) {
    // Four vertices per face, so the edges stay sharp under the light.
    const std::array<Vec3, 6> normals{{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    for (Vec3 n : normals) {
        // u only has to be perpendicular to n, so the y faces take x instead; a parallel u would
        // make the cross product zero.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        const Vec3 v = Cross(n, u);
        const Vec3 c = n * 0.5f;
        // The corners run round the face so that u x v = n. For n = (1, 0, 0), u is y and v is z,
        // and the first corner is (0.5, -0.5, -0.5).
        const uint32_t first = b.Add(c - u * 0.5f - v * 0.5f, n);
        b.Add(c + u * 0.5f - v * 0.5f, n);
        b.Add(c + u * 0.5f + v * 0.5f, n);
        b.Add(c - u * 0.5f + v * 0.5f, n);
        b.Quad(first, first + 1, first + 2, first + 3);
    }
}

// A sphere of `radius` whose upper half is lifted by `lift` and lower half lowered by it: a capsule when
// lift > 0. Rings run from the top pole to the bottom one.
void BuildRoundedColumn(MeshBuilder& b, float radius, float lift, int segments, int halfRings) {
    // There are rings + 2 rows of vertices because of the doubled equator, hence rings + 1 bands
    // below. With lift 0 the two equators coincide and the middle band has no height.
    const int rings = halfRings * 2;
    const uint32_t first = static_cast<uint32_t>(b.positions.size());
    for (int r = 0; r <= rings + 1; ++r) {
        // The equator is duplicated (r = halfRings and halfRings + 1) so the straight part has its own band.
        const int k = r <= halfRings ? r : r - 1;
        const float phi = kPi * static_cast<float>(k) / static_cast<float>(rings);
        // For the capsule, radius and lift are both 0.5: the top pole is at 1, the equator rows
        // are at 0.5 and -0.5, and the bottom pole is at -1.
        const float y = std::cos(phi) * radius + (r <= halfRings ? lift : -lift);
        const float ringRadius = std::sin(phi) * radius;
        // Runs to `segments` inclusive: the last column closes the circle on top of the first, so
        // the quads need no wrap-around.
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            b.Add({ringRadius * std::cos(theta), y, ringRadius * std::sin(theta)}, n);
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // With 16 segments a row holds 17 vertices, so row 2, column 3 is first + 37.
            const uint32_t a = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
            b.Quad(a, a + 1, a + stride + 1, a + stride);
        }
}

void BuildDisc(MeshBuilder& b, bool soft, int segments) {
    const Vec3 up{0, 1, 0};
    // The index arithmetic below starts at 1, so the centre must be vertex 0: this function needs
    // an empty builder.
    const uint32_t centre = b.Add({0, 0, 0}, up);
    // A soft disc keeps full colour to half its radius, then fades out to the rim.
    const float inner = soft ? 0.25f : 0.5f;
    // A soft disc adds its vertices in pairs, the inner one and then the transparent rim one, so a
    // + 1 is the rim partner of a.
    for (int s = 0; s < segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        b.Add({std::cos(a) * inner, 0, std::sin(a) * inner}, up);
        if (soft) b.Add({std::cos(a) * 0.5f, 0, std::sin(a) * 0.5f}, up, Color{1, 1, 1, 0});
    }
    const uint32_t per = soft ? 2 : 1;
    const auto count = static_cast<uint32_t>(segments);
    for (uint32_t s = 0; s < count; ++s) {
        // Here the last segment wraps to the first instead of using a duplicate column. With 24
        // soft segments, s = 23 gives a = 47 and next = 1.
        const uint32_t a = 1 + s * per, next = 1 + ((s + 1) % count) * per;
        // `next` comes before `a` because the angle grows from +x towards +z; this order makes the
        // triangle face up.
        b.Tri(centre, next, a);
        if (soft) b.Quad(a, next, next + 1, a + 1);
    }
}

// A solid of revolution about y: rings of (radius, height) from bottom to top, each with its own normal
// direction in the (outward, up) plane, so flat caps and sharp rims stay crisp.
struct Ring {
    float radius, y;
    // Used as given, without normalising, so each pair should have length 1.
    float normalOut, normalUp;
};

// The order of a pair decides which way its band faces: the bottom cap goes from the axis to the
// rim, the side upwards, and the top cap from the rim back to the axis. Swapping the two rings
// would turn the band inside out.
void BuildLathe(MeshBuilder& b, std::span<const Ring> rings, int segments) {
    const uint32_t first = static_cast<uint32_t>(b.positions.size());
    for (const Ring& r : rings)
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(theta), sn = std::sin(theta);
            b.Add({r.radius * c, r.y, r.radius * sn}, Vec3{r.normalOut * c, r.normalUp, r.normalOut * sn});
        }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    // Rings come in pairs that bound one band: (0, 1), (2, 3), ...
    for (size_t r = 0; r + 1 < rings.size(); r += 2)
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
            b.Quad(a, a + stride, a + stride + 1, a + 1);
        }
}

void BuildCylinder(MeshBuilder& b, int segments) {
    // The rim positions appear twice, once with the cap's normal and once with the side's, so the
    // light breaks sharply at the edge.
    const Ring rings[] = {{0, -0.5f, 0, -1},   {0.5f, -0.5f, 0, -1},  // bottom cap
                          {0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0},    // side
                          {0.5f, 0.5f, 0, 1},  {0, 0.5f, 0, 1}};      // top cap
    BuildLathe(b, rings, segments);
}

void BuildCone(MeshBuilder& b, int segments) {
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    const float out = 1 / std::sqrt(1.25f), up = 0.5f / std::sqrt(1.25f);
    // The side runs 0.5 inwards for 1 up, so its perpendicular is (1, 0.5) divided by its length,
    // about (0.894, 0.447). The tip is a full row of vertices at one point, each with the normal
    // of its own direction.
    const Ring rings[] = {
        {0, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}, {0.5f, -0.5f, out, up}, {0, 0.5f, out, up}};
    BuildLathe(b, rings, segments);
}

void BuildTorus(MeshBuilder& b, int around) {
    // Seen from above a ring shows its outline far more than its tube's roundness.
    const int tube = std::max(4, around / 4);
    constexpr float kMajor = 0.4f, kMinor = 0.1f;
    const uint32_t first = static_cast<uint32_t>(b.positions.size());
    for (int i = 0; i <= around; ++i) {
        const float theta = 2 * kPi * static_cast<float>(i) / static_cast<float>(around);
        const Vec3 out{std::cos(theta), 0, std::sin(theta)};
        for (int j = 0; j <= tube; ++j) {
            const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(tube);
            const Vec3 n = out * std::cos(phi) + Vec3{0, std::sin(phi), 0};
            b.Add(out * kMajor + n * kMinor, n);
        }
    }
    const auto stride = static_cast<uint32_t>(tube + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(around); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(tube); ++j) {
            const uint32_t a = first + i * stride + j;
            b.Quad(a, a + 1, a + stride + 1, a + stride);
        }
}

/// Merges the vertices that coincide in position, normal and colour (a ring's seam, a pole's ring, a
/// cap's centre, a sphere's doubled equator) and drops the triangles this leaves without area. The
/// builders above lay every shape out as a regular grid, which keeps them simple, while every vertex and
/// triangle of a shape costs the renderer on each draw of it (a software OpenGL sets up even the empty
/// ones); welded, a coarse sphere keeps about half its vertices and shows exactly the same.
void Weld(MeshBuilder& b) {
    constexpr float kGrid = 1e5f;      // ten micrometres of a unit shape
    using Key = std::array<long, 10>;  // position, normal, colour
    std::vector<Key> keys(b.positions.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const Vec3 p = b.positions[i], n = b.normals[i];
        const Color c = b.colors[i];
        const float values[10] = {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a};
        for (size_t v = 0; v < keys[i].size(); ++v)
            keys[i][v] = std::lround(values[v] * kGrid);
    }
    const auto samePlace = [&](uint32_t i, uint32_t j) {
        return std::equal(keys[i].begin(), keys[i].begin() + 3, keys[j].begin());
    };
    MeshBuilder welded;
    std::map<Key, uint32_t> first;
    std::vector<uint32_t> to(b.positions.size());
    for (size_t i = 0; i < b.positions.size(); ++i) {
        const auto [at, added] = first.try_emplace(keys[i], static_cast<uint32_t>(welded.positions.size()));
        if (added) welded.Add(b.positions[i], b.normals[i], b.colors[i]);
        to[i] = at->second;
    }
    for (size_t t = 0; t + 2 < b.indices.size(); t += 3) {
        const uint32_t i = b.indices[t], j = b.indices[t + 1], k = b.indices[t + 2];
        if (samePlace(i, j) || samePlace(j, k) || samePlace(i, k)) continue;
        welded.Tri(to[i], to[j], to[k]);
    }
    b = std::move(welded);
}

/// The detail the shared shapes are built with: segments around their axis.
int SharedSegments(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Capsule:
        case PrimitiveType::Sphere:
            return 16;
        // A soft disc fades out over its outer half, which hides its outline's corners: a shadow or a
        // glow looks as round with half the sides, and lying on the floor under many things, each of its
        // triangles faces the camera (a software OpenGL sets every one of them up).
        case PrimitiveType::SoftDisc:
            return 12;
        case PrimitiveType::Disc:
        case PrimitiveType::Torus:
            return 24;
        default:
            return 20;
    }
}

std::shared_ptr<Mesh> Build(PrimitiveType type, int segments) {
    MeshBuilder b;
    segments = std::max(segments, 3);
    // Rings from pole to equator follow the detail around, so a coarse sphere stays evenly coarse.
    const int halfRings = std::max(2, segments / 3);
    switch (type) {
        case PrimitiveType::Box:
            BuildBox(b);
            break;
        // Two units tall and one across, standing on its axis like a character.
        case PrimitiveType::Capsule:
            BuildRoundedColumn(b, 0.5f, 0.5f, segments, halfRings);
            break;
        case PrimitiveType::Sphere:
            BuildRoundedColumn(b, 0.5f, 0, segments, halfRings);
            break;
        case PrimitiveType::Disc:
            BuildDisc(b, false, segments);
            break;
        case PrimitiveType::SoftDisc:
            BuildDisc(b, true, segments);
            break;
        case PrimitiveType::Cylinder:
            BuildCylinder(b, segments);
            break;
        case PrimitiveType::Cone:
            BuildCone(b, segments);
            break;
        case PrimitiveType::Torus:
            BuildTorus(b, segments);
            break;
    }
    Weld(b);
    return b.Finish();
}

}  // namespace

Mesh::Mesh() : id_(g_nextMeshId++) {}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type, MeshDetail detail) {
    constexpr size_t kTypes = 8, kDetails = 3;
    // Immutable once built, so sharing them across engines and tests is safe.
    static const std::array<std::shared_ptr<const Mesh>, kTypes* kDetails> shapes = [] {
        std::array<std::shared_ptr<const Mesh>, kTypes * kDetails> built;
        for (size_t i = 0; i < kTypes; ++i) {
            const auto shape = static_cast<PrimitiveType>(i);
            const int fine = SharedSegments(shape);
            const std::array<int, kDetails> segments{fine, std::max(6, fine / 2), std::max(6, fine / 3)};
            for (size_t d = 0; d < kDetails; ++d) {
                // A detail no coarser than the one above it (a box has no sides to spare) is the same mesh,
                // so that all of them share one draw.
                const bool same = d > 0 && (shape == PrimitiveType::Box || segments[d] == segments[d - 1]);
                built[i * kDetails + d] = same ? built[i * kDetails + d - 1] : Build(shape, segments[d]);
            }
        }
        return built;
    }();
    return shapes[static_cast<size_t>(type) * kDetails + static_cast<size_t>(detail)];
}

MeshDetail Mesh::DetailFor(float across) {
    if (across >= 0.7f) return MeshDetail::Fine;
    return across >= 0.25f ? MeshDetail::Medium : MeshDetail::Coarse;
}

// Built afresh on each call, with its own id, so edits do not reach the shared shape.
std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    return Build(type, SharedSegments(type));
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type, int segments) {
    return Build(type, segments);
}

std::shared_ptr<Mesh> Mesh::Combine(std::span<const MeshPart> parts) {
    MeshBuilder b;
    for (const MeshPart& part : parts) {
        // Testing IsDrawable also ensures that the indices copied below stay within this piece's
        // vertices.
        if (!part.mesh || !part.mesh->IsDrawable()) continue;
        // Normals go through the inverse transpose, so a squashed sphere still shades as a squashed sphere.
        const Mat4 normals = part.transform.Inverse();
        // Indices are shifted by the vertices already added: after one box of 24, index 5 of the
        // next piece becomes 29.
        const auto first = static_cast<uint32_t>(b.positions.size());
        for (size_t i = 0; i < part.mesh->vertices().size(); ++i) {
            const Vec3 n = part.mesh->normals()[i];
            // For a piece squashed to half its height the inverse doubles y: the normal (0.6, 0.8,
            // 0) becomes (0.6, 1.6, 0) before normalising, so it leans further up, as the flatter
            // surface does.
            const Vec3 turned{normals(0, 0) * n.x + normals(1, 0) * n.y + normals(2, 0) * n.z,
                              normals(0, 1) * n.x + normals(1, 1) * n.y + normals(2, 1) * n.z,
                              normals(0, 2) * n.x + normals(1, 2) * n.y + normals(2, 2) * n.z};
            const Color c = part.mesh->colors()[i];
            b.Add(part.transform.TransformPoint(part.mesh->vertices()[i]),
                  turned.Length() > 0 ? turned.Normalized() : Vec3::Up(),
                  {c.r * part.color.r, c.g * part.color.g, c.b * part.color.b, c.a * part.color.a});
        }
        for (uint32_t index : part.mesh->triangles())
            b.indices.push_back(first + index);
    }
    return b.Finish();
}

void Mesh::SetVertices(std::span<const Vec3> positions) {
    Vec3 lo = positions.empty() ? Vec3{} : positions[0], hi = lo;
    for (Vec3 v : positions) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    const Vec3 centre = (lo + hi) * 0.5f;
    // One root for the farthest vertex: the root of the largest square is the largest root.
    float farthest = 0;
    for (Vec3 v : positions)
        farthest = std::max(farthest, Dot(v - centre, v - centre));
    SetVertices(positions, {centre, std::sqrt(farthest)});
    boundsExtent_ = (hi - lo) * 0.5f;
}

void Mesh::SetVertices(std::span<const Vec3> positions, BoundingSphere bounds) {
    vertices_.assign(positions.begin(), positions.end());
    boundsCentre_ = bounds.centre;
    boundsRadius_ = bounds.radius;
    boundsExtent_ = {bounds.radius, bounds.radius, bounds.radius};
    normals_.resize(vertices_.size(), Vec3::Up());
    colors_.resize(vertices_.size(), Color::White());
    Touch();
}

void Mesh::SetFan(std::span<const Vec3> positions, BoundingSphere bounds) {
    const auto count = static_cast<uint32_t>(positions.size());
    const size_t indices = count > 2 ? 3 * static_cast<size_t>(count - 2) : 0;
    if (triangles_.size() != indices) {
        triangles_.resize(indices);
        for (uint32_t k = 2; k < count; ++k) {
            uint32_t* triangle = &triangles_[3 * static_cast<size_t>(k - 2)];
            triangle[0] = 0, triangle[1] = k, triangle[2] = k - 1;
        }
        maxIndex_ = count > 2 ? count - 1 : 0;
    }
    SetVertices(positions, bounds);
}

void Mesh::SetNormals(std::span<const Vec3> normals) {
    if (normals.size() != vertices_.size()) {
        Log::Warning("Mesh::SetNormals was given " + std::to_string(normals.size()) + " normals for " +
                     std::to_string(vertices_.size()) + " vertices; set the vertices first.");
        return;
    }
    normals_.assign(normals.begin(), normals.end());
    Touch();
}

void Mesh::SetColors(std::span<const Color> colors) {
    if (colors.size() != vertices_.size()) {
        Log::Warning("Mesh::SetColors was given " + std::to_string(colors.size()) + " colours for " +
                     std::to_string(vertices_.size()) + " vertices; set the vertices first.");
        return;
    }
    colors_.assign(colors.begin(), colors.end());
    Touch();
}

void Mesh::SetTriangles(std::vector<uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        Log::Warning("Mesh::SetTriangles was given " + std::to_string(indices.size()) +
                     " indices; a triangle takes three.");
        return;
    }
    // Taken before the move empties `indices`. IsDrawable compares this one number with the vertex
    // count instead of scanning the indices.
    maxIndex_ = indices.empty() ? 0 : *std::max_element(indices.begin(), indices.end());
    triangles_ = std::move(indices);
    Touch();
}

void Mesh::RecalculateNormals() {
    // Sized by the vertices, so the normals keep matching them even when no triangle is read.
    std::vector<Vec3> sum(vertices_.size());
    // An undrawable mesh may hold indices past the vertices, so its faces are skipped and all its
    // normals become up.
    if (IsDrawable())
        for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
            const uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
            // Left unnormalised: its length is twice the triangle's area, so large faces weigh
            // more in the sum.
            const Vec3 n = Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            sum[a] += n;
            sum[b] += n;
            sum[c] += n;
        }
    // Vertices that no triangle uses, or whose faces cancel out, have no direction to normalise
    // and face up.
    for (Vec3& n : sum)
        n = n.Length() > 0 ? n.Normalized() : Vec3::Up();
    normals_ = std::move(sum);
    Touch();
}

}  // namespace engine
