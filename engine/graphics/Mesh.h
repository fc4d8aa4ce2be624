// Triangles to draw: vertex positions, normals and colours, and indices three per triangle. Meshes are
// shared (std::shared_ptr) between the filters that show them, so one box mesh serves every wall and
// the renderer can draw them all in one call. Every change bumps a version, and the renderer uploads a
// mesh again only when its version moved on. A mesh whose positions are rewritten every frame (a vision
// cone) is marked dynamic, so the renderer streams it instead of keeping it on the GPU.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

/// The built-in shapes, each about one unit across, centred on the origin (the disc lies on the floor
/// plane, facing up, like a shadow). A soft disc fades from its colour at the centre to transparent at
/// the rim: a soft shadow or a glow. The cylinder and the cone stand one unit tall on the y axis (the
/// cone's tip up); the torus lies flat, a ring 0.2 thick whose outer edge is a unit across.
enum class PrimitiveType { Box, Capsule, Sphere, Disc, SoftDisc, Cylinder, Cone, Torus };

/// How finely a shared built-in shape is made around its axis. Under a distant camera a shape a few
/// dozen pixels wide shows no difference between 16 sides and 8, while every vertex costs the renderer
/// (a software OpenGL most): Fine has the full sides (12 to 24), Medium half, Coarse a third (at least 6).
enum class MeshDetail { Fine, Medium, Coarse };

class Mesh;

/// One piece of a combined mesh: a mesh placed by a matrix, its vertex colours multiplied by `color`.
struct MeshPart {
    const Mesh* mesh = nullptr;
    Mat4 transform = Mat4::Identity();
    Color color = Color::White();
};

class Mesh {
public:
    Mesh();

    /// The shared, immutable mesh of a built-in shape at a detail: every caller gets the same one.
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type, MeshDetail detail = MeshDetail::Fine);
    /// The detail a shape `across` metres wide needs under a camera that shows a room about 16 m wide on
    /// a portrait screen (a standing figure some 60 pixels tall): Fine from 0.7 m, Medium from 0.25 m.
    static MeshDetail DetailFor(float across);
    /// A copy of a built-in shape that the caller may edit.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    /// A built-in shape with `segments` around its axis (the shared ones have 12 to 24; a box ignores
    /// it): fewer for small parts, since every triangle costs the renderer, most of all a software one.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type, int segments);
    /// One mesh of many placed pieces (a figure of a few shapes drawn as one object, in one colour set
    /// per piece). Normals follow each piece's matrix, non-uniform scales included; an undrawable piece
    /// is left out.
    static std::shared_ptr<Mesh> Combine(std::span<const MeshPart> parts);

    /// Unique for the process, never reused: what the renderer keys its buffers by.
    uint64_t id() const { return id_; }

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }

    /// Replaces the positions. Normals and colours keep their values and follow the count (new ones
    /// face up and are white). Copies into the existing storage, so a steady per-frame rewrite of the
    /// same count allocates nothing.
    void SetVertices(std::span<const Vec3> positions);
    /// A sphere (mesh space) known to hold the vertices.
    struct BoundingSphere {
        Vec3 centre;
        float radius = 0;
    };
    /// SetVertices for a mesh rewritten every frame inside a sphere its maker knows (a vision cone within
    /// its range): the given sphere is kept as the bounds instead of one measured around the vertices.
    void SetVertices(std::span<const Vec3> positions, BoundingSphere bounds);
    /// A fan about its first position whose count may change every frame (a vision cone cut by walls):
    /// the positions as with SetVertices(positions, bounds), and triangles (0, k, k - 1) for k = 2 ... n,
    /// rewritten when the count changes. Everything is copied into the existing storage, so once the
    /// storage has held the largest fan nothing allocates.
    void SetFan(std::span<const Vec3> positions, BoundingSphere bounds);
    void SetNormals(std::span<const Vec3> normals);
    void SetColors(std::span<const Color> colors);
    /// Three indices per triangle. Refused (logged, nothing changes) when the count is not a multiple of
    /// three; an index past the vertices makes the mesh undrawable until the vertices catch up.
    void SetTriangles(std::vector<uint32_t> indices);
    /// Normals from the triangles, each vertex the normalised sum of its faces' normals.
    void RecalculateNormals();

    /// Positions are rewritten most frames: the renderer streams this mesh with the frame.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }

    /// A sphere around every vertex, mesh space: what the renderer tests against the camera's view.
    Vec3 boundsCentre() const { return boundsCentre_; }
    float boundsRadius() const { return boundsRadius_; }
    /// Half the sides of a box around every vertex, mesh space, centred on boundsCentre(): much tighter
    /// than the sphere for a flat or long mesh (a patch of floor, a wall). A mesh given its sphere gets
    /// the cube around it.
    Vec3 boundsExtent() const { return boundsExtent_; }

    /// Bumped by every change of vertices, normals, colours or triangles.
    uint32_t version() const { return version_; }
    /// Has triangles, and every index names a vertex.
    bool IsDrawable() const { return !triangles_.empty() && maxIndex_ < vertices_.size(); }

private:
    void Touch() { ++version_; }

    uint64_t id_;
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Color> colors_;
    std::vector<uint32_t> triangles_;
    uint32_t maxIndex_ = 0;
    Vec3 boundsCentre_;
    float boundsRadius_ = 0;
    Vec3 boundsExtent_;
    uint32_t version_ = 1;
    bool dynamic_ = false;
};

}  // namespace engine
