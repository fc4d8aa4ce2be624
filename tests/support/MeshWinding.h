// The winding check the mesh and looks tests share: the renderer leaves out the far sides of opaque
// meshes, so a triangle wound against its normals shows as a hole from outside.
#pragma once

#include "engine/graphics/Mesh.h"

namespace meshtest {

/// Triangles of `mesh` whose winding faces away from their vertices' normals (in this left-handed world
/// the face that shows has Cross(b - a, c - a) along its normal); degenerate ones are not counted.
inline int InwardTriangles(const engine::Mesh& mesh) {
    int inward = 0;
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& t = mesh.triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const engine::Vec3 face = Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        const engine::Vec3 normal = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
        inward += face.Length() > 1e-6f && Dot(face, normal) < 0;
    }
    return inward;
}

}  // namespace meshtest
