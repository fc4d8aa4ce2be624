// Draws the world's render list, leaving out what the camera cannot see (and the far sides of opaque
// solids, whose front faces wind clockwise as the built-in shapes' do; mirrored objects and streamed
// meshes are drawn from both sides), with one lit shader: a directional light plus ambient, glossiness as
// a specular highlight, vertex colours times the material colour, times the material's surface pattern
// where it has one (set per draw, so a pattern cuts a run of one mesh). Opaque items first, grouped by
// mesh and drawn instanced (every wall is one call); transparent items after them, by queue, back to
// front, with runs of one mesh instanced and runs of dynamic meshes (the cones) merged into one streamed
// buffer. Items with a silhouette colour are drawn last of the opaque ones, each first as its silhouette
// where the depth already drawn lies in front of it (nothing of its own is there yet to hide it from
// itself) and then as itself over what it does not stand behind. GPU copies of meshes are kept by mesh id
// and uploaded again only when the mesh's version moves on.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/graphics/RenderList.h"
#include "engine/graphics/SurfacePattern.h"
#include "engine/render/GlProgram.h"

namespace engine {

class Mesh;

class MeshPass {
public:
    MeshPass() = default;
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;
    ~MeshPass();

    /// Builds the shader and buffers; needs a current context. False with `error` when it fails.
    bool Init(std::string& error);
    /// Clears the frame to the camera's colour and draws the list; returns the draw calls made. Items
    /// whose bounds (the tighter of the mesh's sphere and box) lie wholly outside the camera's view are
    /// left out.
    int Draw(const RenderList& list);
    /// Items of the last frame left out as out of view.
    int culled() const { return culled_; }
    /// Vertices the last frame's draws handed over, each instance's counted.
    long vertices() const { return vertices_; }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        int vertexCount = 0;
        uint32_t version = 0;
        long lastUsedFrame = 0;
    };
    struct Instance {
        float model[16];
        float color[4];
        float surface[2];  // glossiness, lit
    };
    struct DynamicVertex {
        float position[3];
        float normal[3];
        float color[4];
        float surface[2];
    };
    struct Batch {
        const Mesh* mesh = nullptr;  // nullptr: a range of the merged dynamic buffer
        bool transparent = false;
        bool twoSided = false;    // drawn without leaving out far sides
        bool silhouette = false;  // its instances show only where something in front hides them
        size_t first = 0;         // instances, or indices of the merged buffer
        size_t count = 0;
        size_t dynamicVertices = 0;               // of the merged buffer's range
        const SurfacePattern* pattern = nullptr;  // its materials', one for the whole draw
    };
    struct PatternUniforms {
        int layout = -1, measures = -1, colour = -1, alt = -1, joint = -1, courses = -1, under = -1,
            over = -1;
    };

    GpuMesh& Resident(const Mesh& mesh);
    void AddInstance(const RenderItem& item, bool asSilhouette = false);
    void AddDynamic(const RenderItem& item);
    void BuildBatches(const RenderList& list);
    void Upload();
    void ForgetUnusedMeshes();
    void UsePattern(const SurfacePattern& pattern);

    GlProgram program_;
    int uViewProj_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1, uCamera_ = -1, uFlat_ = -1;
    PatternUniforms uPattern_;
    unsigned instanceVbo_ = 0, dynamicVao_ = 0, dynamicVbo_ = 0, dynamicIbo_ = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    long frame_ = 0;
    int culled_ = 0;
    long vertices_ = 0;

    // Per-frame scratch, kept to avoid allocating in a steady frame.
    struct Sorted {
        const RenderItem* item;
        int queue;
        float depth;
        bool mirrored;     // a negative scale turns the winding inside out
        bool silhouetted;  // item.silhouette shows where it is hidden
    };
    std::vector<Sorted> opaque_, transparent_;
    std::vector<Batch> batches_;
    std::vector<Instance> instances_, uploadedInstances_;
    std::vector<DynamicVertex> dynamicVertices_, uploadedDynamicVertices_;
    std::vector<uint32_t> dynamicIndices_, uploadedDynamicIndices_;
};

}  // namespace engine
