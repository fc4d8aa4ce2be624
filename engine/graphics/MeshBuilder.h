// Builds a mesh a vertex and a triangle at a time: the engine's primitives and a game's own blocks alike.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/Mesh.h"

namespace engine {

struct MeshBuilder {
    std::vector<Vec3> positions, normals;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;

    /// Adds a vertex and returns its index.
    uint32_t Add(Vec3 p, Vec3 n, Color c = Color::White()) {
        positions.push_back(p);
        normals.push_back(n);
        colors.push_back(c);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    /// Two triangles, a-b-c and a-c-d.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    /// The mesh of everything added; the builder's triangles move into it.
    std::shared_ptr<Mesh> Finish() {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(positions);
        mesh->SetNormals(normals);
        mesh->SetColors(colors);
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

}  // namespace engine
