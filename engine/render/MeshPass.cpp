/*
 * Draws a frame's list of world items with OpenGL in as few draw calls as their order allows. Draw
 * clears the screen, then BuildBatches culls and sorts the items and lays them out in two CPU
 * streams: one record per instance for ordinary meshes, and ready world-space vertices for dynamic
 * ones. Resident and Upload then bring meshes and streams to the GPU, and only after that are the
 * batches drawn, in the order they were built. Batches refer to the streams by position and to the
 * list's meshes and materials by pointer, so they hold for that one Draw. Init must have succeeded
 * first, and the OpenGL context must be current throughout.
 */
#include "engine/render/MeshPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

namespace engine {
namespace {

// Attribute slots shared by the instanced and the merged layouts.
enum : GLuint {
    // These numbers must match the layout locations written in the vertex shader; nothing checks
    // them against each other.
    kPosition = 0,
    kNormal = 1,
    kVertexColor = 2,
    // A matrix attribute takes one slot per column, so the next free slot after the model is 7.
    kModel = 3,  // four columns: 3..6
    kColor = 7,
    kSurface = 8
};

// How many frames a mesh may go undrawn before its GPU copy is deleted.
constexpr long kForgetAfterFrames = 300;

// Ordinary meshes feed slots 3 to 8 once per instance. Merged dynamic vertices feed the surface
// per vertex and leave the model and colour to constants set in Draw, so both kinds share this one
// program.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aVertexColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec2 aSurface;
uniform mat4 uViewProj;
uniform bool uFlat;  // a silhouette: the instance's colour alone, not the mesh's painted parts
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
// One surface a draw item: nothing to interpolate, which spares a software OpenGL that work per triangle.
flat out vec2 vSurface;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Scales here are axis-aligned boxes and uniform shapes, for which the model's own 3x3 keeps normals
    // pointing the right way once normalised.
    vNormal = mat3(model) * aNormal;
    vColor = uFlat ? aColor : aColor * aVertexColor;
    vSurface = aSurface;
    gl_Position = uViewProj * world;
}
)";

// Multiplies the colour by the pattern, lights it if the surface asks for it, and writes it
// premultiplied; unlit surfaces still get their pattern. Each piece gives up one joint's width at
// each edge: with courses from 0, size 0.5 and joint 0.05, the first face runs from 0 to 0.4 and
// the line above it from 0.4 to 0.5. A stone joint moves by at most 0.18 of the pitch, so joints
// keep their order. The specular exponent grows from 4 at gloss 0 to 2048 at gloss 1.
const char* kFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
flat in vec2 vSurface;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
// The draw's surface pattern: its layout (0 none), its piece size and joint (metres) and how far its
// tones vary, its colours; for courses the heights they run between and the bands under and over them.
// One set a draw, so no other mesh pays a varying for it.
uniform int uPattern;
uniform vec3 uPatternMeasures;
uniform vec3 uPatternColour;
uniform vec3 uPatternAlt;
uniform vec3 uPatternJoint;
uniform vec2 uCourses;
uniform vec3 uPatternUnder;
uniform vec3 uPatternOver;
out vec4 outColor;

const int kTiles = 1, kChecker = 2, kPlanks = 3, kFlagstones = 4, kStripes = 5, kBasketWeave = 6,
          kCourses = 7;

// 0..1, the same for the same piece on every run.
float Tone(ivec2 piece) {
    uint h = uint(piece.x) * 73856093u ^ uint(piece.y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xffffu) / 65535.0;
}

// The piece of a pattern a point of the floor lies on: which one, and how far the point lies inside the
// piece's edges along x and along z (metres).
struct Piece {
    ivec2 id;
    vec2 inside;
};

Piece GridCell(vec2 p, vec2 size) {
    vec2 cell = floor(p / size);
    vec2 local = p - cell * size;
    return Piece(ivec2(cell), min(local, size - local));
}

// Columns of boards along z, five widths long, each column's joints shifted by its own amount.
Piece Plank(vec2 p, float width) {
    float length = 5.0 * width;
    float shift = length * Tone(ivec2(int(floor(p.x / width)), 7));
    return GridCell(p + vec2(0.0, shift), vec2(width, length));
}

// Rows of stones along x, 0.8 to 1.7 row depths long: joints 1.25 depths apart, each moved by its own
// amount, so that the stone a point lies on is found among three joints rather than by walking the row.
float StoneJoint(int k, int row, float pitch) {
    return (float(k) + 0.36 * (Tone(ivec2(k, row)) - 0.5)) * pitch;
}
Piece Flagstone(vec2 p, float depth) {
    int row = int(floor(p.y / depth));
    float x = p.x + depth * Tone(ivec2(row, 3));
    float pitch = 1.25 * depth;
    int k = int(floor(x / pitch));
    float left = StoneJoint(k, row, pitch), right = StoneJoint(k + 1, row, pitch);
    if (x < left) {
        k -= 1;
        right = left;
        left = StoneJoint(k, row, pitch);
    } else if (x >= right) {
        k += 1;
        left = right;
        right = StoneJoint(k + 1, row, pitch);
    }
    float z = p.y - float(row) * depth;
    return Piece(ivec2(row, k), vec2(min(x - left, right - x), min(z, depth - z)));
}

// Bands along z, whose only edges are their sides.
Piece Band(vec2 p, float width) {
    Piece cell = GridCell(p, vec2(width));
    return Piece(ivec2(cell.id.x, 0), vec2(cell.inside.x, width));
}

// Squares of three strips, the strips along x where the square's row and column add up even.
Piece WovenStrip(vec2 p, float side) {
    Piece square = GridCell(p, vec2(side));
    bool alongX = ((square.id.x + square.id.y) & 1) == 0;
    vec2 local = p - vec2(square.id) * side;
    float across = alongX ? local.y : local.x, strip = side / 3.0;
    int k = clamp(int(floor(across / strip)), 0, 2);
    float within = across - float(k) * strip;
    float edge = min(within, strip - within);
    return Piece(ivec2(square.id.x * 3 + k, square.id.y),
                 alongX ? vec2(square.inside.x, edge) : vec2(edge, square.inside.y));
}

// Courses from uCourses.x, each under its line: the lines' middles lie a joint under each course's top,
// so that the first course starts on uCourses.x itself and the last line ends on uCourses.y.
Piece Course(float y, float size, float joint) {
    float shifted = y - uCourses.x + joint;
    float k = floor(shifted / size);
    float within = shifted - k * size;
    return Piece(ivec2(0, int(k)), vec2(size, min(within, size - within)));
}

vec3 PatternColour(vec3 world, vec3 normal) {
    float size = uPatternMeasures.x, joint = uPatternMeasures.y, variation = uPatternMeasures.z;
    bool courses = uPattern == kCourses;
    vec2 p = courses ? vec2(0.0, world.y) : world.xz;
    // Edges blend over the pixel's footprint on the surface, so that thin joints neither flicker nor
    // vanish as the camera moves (taken before any branch: a derivative needs the whole pixel quad).
    vec2 pixel = max(fwidth(p), vec2(1e-5));
    Piece piece;
    if (courses) piece = Course(p.y, size, joint);
    else if (uPattern == kPlanks) piece = Plank(p, size);
    else if (uPattern == kFlagstones) piece = Flagstone(p, size);
    else if (uPattern == kBasketWeave) piece = WovenStrip(p, size);
    else if (uPattern == kStripes) piece = Band(p, size);
    else piece = GridCell(p, vec2(size));  // kTiles, kChecker
    bool alternates = uPattern == kChecker || uPattern == kStripes || courses;
    float tone = alternates ? float((piece.id.x + piece.id.y) & 1) : Tone(piece.id) * variation;
    vec3 face = mix(uPatternColour, uPatternAlt, tone);
    vec2 cover = clamp((piece.inside - joint) / pixel + 0.5, 0.0, 1.0);
    float onFace = min(cover.x, cover.y);
    // Without joints neighbours meet edge to edge: the two colours' middle on the edge itself.
    vec3 colour = joint > 0.0 ? mix(uPatternJoint, face, onFace)
                              : mix(mix(uPatternColour, uPatternAlt, 0.5), face, 2.0 * onFace - 1.0);
    if (!courses) return colour;
    // A wall's top stays plain; under and over its courses it has bands of their own.
    if (abs(normal.y) > 0.7 * length(normal)) return vec3(1.0);
    colour = mix(uPatternUnder, colour, clamp((p.y - uCourses.x) / pixel.y + 0.5, 0.0, 1.0));
    return mix(colour, uPatternOver, clamp((p.y - uCourses.y) / pixel.y + 0.5, 0.0, 1.0));
}

void main() {
    vec3 color = vColor.rgb;
    if (uPattern != 0) color *= PatternColour(vWorld, vNormal);
    float alpha = vColor.a;
    vec3 highlight = vec3(0.0);
    if (vSurface.y > 0.5) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing && dot(n, uCamera - vWorld) < 0.0) n = -n;
        vec3 toLight = -normalize(uLightDir);
        float diffuse = max(dot(n, toLight), 0.0);
        float gloss = vSurface.x;
        vec3 h = normalize(toLight + normalize(uCamera - vWorld));
        float specular = pow(max(dot(n, h), 0.0), exp2(2.0 + 9.0 * gloss)) * gloss;
        // Solid surfaces darken towards the floor, a cheap contact shade that grounds walls and characters;
        // see-through ones (a cone on the floor) would only turn muddy.
        float contact = alpha > 0.99 ? mix(0.78, 1.0, clamp(vWorld.y * 1.5, 0.0, 1.0)) : 1.0;
        color = color * (uAmbient + uLightColor * diffuse) * contact;
        highlight = uLightColor * specular * 0.6;
        // A see-through surface also mirrors the sky's light, the more the smoother it is: a cone on the
        // floor catches the sheen of the level's light.
        if (alpha <= 0.99) highlight += (uLightColor + uAmbient) * (gloss * gloss * 0.35);
    }
    // Premultiplied: a see-through glossy surface keeps its whole highlight however faint its body, as
    // glass does, so a smoother cone shines more under the same light.
    outColor = vec4(color * alpha + highlight, alpha);
}
)";

/// Points the per-instance attributes at one batch's run of the instance buffer (`stride` bytes each:
/// a model matrix, a colour, a surface).
void SetInstanceAttributes(size_t firstInstance, GLsizei stride) {
    // OpenGL 3.3 has no base instance for a draw call, so a batch is selected by moving the
    // attribute pointers instead. With a stride of 88 bytes, instance 3 starts at byte 264, its
    // colour at 328 and its surface at 344. The instance buffer must be bound to GL_ARRAY_BUFFER
    // and the mesh's vertex array must be current, since the pointers are recorded there.
    const auto base = firstInstance * static_cast<size_t>(stride);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + c * 4 * sizeof(float)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + 16 * sizeof(float)));
    glVertexAttribPointer(kSurface, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + 20 * sizeof(float)));
}

// Compares raw bytes, so T must be plain data. A difference that means nothing, such as 0 against
// -0, costs one needless upload and no more. The empty case is kept away from memcmp because
// data() may then be null.
template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

// Needs the context that made these objects to be current. OpenGL ignores the name 0 in the delete
// calls.
MeshPass::~MeshPass() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &dynamicVao_);
    glDeleteBuffers(1, &dynamicVbo_);
    glDeleteBuffers(1, &dynamicIbo_);
}

// Call once with a current context before the first Draw. When the program fails to build, it
// returns before any buffer is created, with the driver's message in `error`.
bool MeshPass::Init(std::string& error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    uViewProj_ = program_.Uniform("uViewProj");
    uLightDir_ = program_.Uniform("uLightDir");
    uLightColor_ = program_.Uniform("uLightColor");
    uAmbient_ = program_.Uniform("uAmbient");
    uCamera_ = program_.Uniform("uCamera");
    uFlat_ = program_.Uniform("uFlat");
    // The order here has to follow the order of the fields in uPattern_, which UsePattern reads by
    // name.
    uPattern_ = {program_.Uniform("uPattern"),       program_.Uniform("uPatternMeasures"),
                 program_.Uniform("uPatternColour"), program_.Uniform("uPatternAlt"),
                 program_.Uniform("uPatternJoint"),  program_.Uniform("uCourses"),
                 program_.Uniform("uPatternUnder"),  program_.Uniform("uPatternOver")};
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &dynamicVao_);
    glGenBuffers(1, &dynamicVbo_);
    glGenBuffers(1, &dynamicIbo_);
    // The vertex array records the element buffer binding and, through each pointer call, the
    // vertex buffer bound at that moment, so both are bound before the layout is described.
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo_);
    // The byte offsets below expect DynamicVertex to be position (3 floats), normal (3), colour
    // (4) and surface (2), in that order and without gaps. The model and colour slots stay
    // disabled in this vertex array; Draw supplies them as constants.
    const GLsizei stride = sizeof(DynamicVertex);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(12));
    glEnableVertexAttribArray(kVertexColor);
    glVertexAttribPointer(kVertexColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(24));
    glEnableVertexAttribArray(kSurface);
    glVertexAttribPointer(kSurface, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(40));
    glBindVertexArray(0);
    return true;
}

// Returns the GPU copy of a mesh, creating it on first use and refilling it when the mesh's
// version has changed. It also marks the mesh as used in this frame, which keeps
// ForgetUnusedMeshes from deleting it.
MeshPass::GpuMesh& MeshPass::Resident(const Mesh& mesh) {
    GpuMesh& gpu = meshes_[mesh.id()];
    gpu.lastUsedFrame = frame_;
    if (gpu.vao && gpu.version == mesh.version()) return gpu;
    // Names and layout are made once per mesh; a later version only refills the same buffers, so
    // the vertex array stays valid.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        // Ten floats a vertex: position at byte 0, normal at 12, colour at 24.
        const GLsizei stride = sizeof(float) * 10;
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(12));
        glEnableVertexAttribArray(kVertexColor);
        glVertexAttribPointer(kVertexColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(24));
        // Divisor 1 advances these once per instance rather than per vertex. Their pointers are
        // left unset here because they depend on the batch; SetInstanceAttributes fills them in
        // before each draw.
        for (GLuint a = kModel; a <= kSurface; ++a) {  // the instance's model columns, colour and surface
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
    }
    std::vector<float> interleaved;
    interleaved.reserve(mesh.vertices().size() * 10);
    // Normals and colours are read by the vertex's index, so both arrays must be at least as long
    // as the vertices.
    for (size_t i = 0; i < mesh.vertices().size(); ++i) {
        const Vec3 p = mesh.vertices()[i], n = mesh.normals()[i];
        const Color c = mesh.colors()[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
    }
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glBindVertexArray(gpu.vao);  // the element binding belongs to the vertex array
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(uint32_t)),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    // Draw takes the counts from here rather than from the mesh, so they describe what was really
    // uploaded.
    gpu.indexCount = static_cast<int>(mesh.triangles().size());
    gpu.vertexCount = static_cast<int>(mesh.vertices().size());
    gpu.version = mesh.version();
    return gpu;
}

// Appends one instance record. A silhouetted item passes through here twice, once in its
// silhouette colour and unlit, once as itself.
void MeshPass::AddInstance(const RenderItem& item, bool asSilhouette) {
    Instance in;
    // Copies the matrix as it lies in memory; the shader reads each run of four floats as one
    // column.
    std::memcpy(in.model, item.world.Data(), sizeof in.model);
    const Color c = asSilhouette ? item.silhouette : item.material->color;
    in.color[0] = c.r, in.color[1] = c.g, in.color[2] = c.b, in.color[3] = c.a;
    in.surface[0] = item.material->glossiness;
    in.surface[1] = item.material->lit && !asSilhouette ? 1.0f : 0.0f;
    instances_.push_back(in);
}

void MeshPass::AddDynamic(const RenderItem& item) {
    // Into world space on the CPU: a few hundred vertices a cone, so every cone shares one draw call.
    const Mesh& mesh = *item.mesh;
    // Indices of a mesh count from its own first vertex, so they are shifted past the vertices
    // already merged: after a cone of 200 vertices, the next cone's index 5 becomes 205.
    const auto base = static_cast<uint32_t>(dynamicVertices_.size());
    const Color m = item.material->color;
    const float gloss = item.material->glossiness, lit = item.material->lit ? 1.0f : 0.0f;
    for (size_t i = 0; i < mesh.vertices().size(); ++i) {
        const Vec3 p = item.world.TransformPoint(mesh.vertices()[i]);
        const Vec3 n = item.world.TransformDirection(mesh.normals()[i]).Normalized();
        const Color c = mesh.colors()[i];
        // The material's colour is multiplied in here, because a merged draw call has only one
        // instance colour, and Draw sets that to white.
        dynamicVertices_.push_back(
            {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {m.r * c.r, m.g * c.g, m.b * c.b, m.a * c.a}, {gloss, lit}});
    }
    for (uint32_t index : mesh.triangles())
        dynamicIndices_.push_back(base + index);
}

// Rebuilds the whole frame's streams and batches from the list: cull, sort, then append neighbours
// that can share a draw call. It touches no OpenGL state, so Upload can still compare the result
// with what the GPU already has.
void MeshPass::BuildBatches(const RenderList& list) {
    opaque_.clear();
    transparent_.clear();
    batches_.clear();
    instances_.clear();
    dynamicVertices_.clear();
    dynamicIndices_.clear();
    // The six planes of the camera's view (a x + b y + c z + d >= 0 inside), from the combined matrix.
    const Mat4 viewProj = list.projection * list.view;
    // Each plane is the matrix's last row plus or minus one of its first three, from the clip rule
    // -w <= x, y, z <= w. For i = 1 and sign = -1 the result is plane 3, w - y >= 0, the top of
    // the view.
    std::array<std::array<float, 4>, 6> planes;
    for (int i = 0; i < 3; ++i)
        for (int sign : {1, -1}) {
            auto& p = planes[static_cast<size_t>(i * 2 + (sign < 0))];
            for (int k = 0; k < 4; ++k)
                p[static_cast<size_t>(k)] = viewProj(3, k) + static_cast<float>(sign) * viewProj(i, k);
            // With a normal of length 1, the plane equation gives a distance in world units that
            // can be compared with a radius. A zero normal is divided by 1 instead, to avoid
            // dividing by zero.
            const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            for (float& v : p)
                v /= length > 0 ? length : 1;
        }
    culled_ = 0;
    for (const RenderItem& item : list.items) {
        const Mat4& w = item.world;
        const Vec3 centre = w.TransformPoint(item.mesh->boundsCentre());
        const std::array<Vec3, 3> axes{Vec3{w(0, 0), w(1, 0), w(2, 0)}, Vec3{w(0, 1), w(1, 1), w(2, 1)},
                                       Vec3{w(0, 2), w(1, 2), w(2, 2)}};
        // The largest axis scale keeps the sphere around the mesh under uneven scaling: scales of
        // 2, 1 and 1 double the radius.
        const float radius =
            item.mesh->boundsRadius() * std::max({axes[0].Length(), axes[1].Length(), axes[2].Length()});
        const Vec3 extent = item.mesh->boundsExtent();
        // Out of view when wholly behind one plane, by the sphere or by the (turned) box, whichever is
        // tighter: the box for a flat patch of floor or a long wall, the sphere for a turned figure.
        bool outside = false;
        for (const auto& p : planes) {
            const Vec3 normal{p[0], p[1], p[2]};
            // The reach of the turned box towards the plane. A flat patch with extent (5, 0, 5),
            // unturned, against a plane facing along y reaches 0, where its sphere would reach
            // about 7.
            const float box = extent.x * std::abs(Dot(normal, axes[0])) +
                              extent.y * std::abs(Dot(normal, axes[1])) +
                              extent.z * std::abs(Dot(normal, axes[2]));
            outside = outside || Dot(normal, centre) + p[3] < -std::min(radius, box);
        }
        if (outside) {
            ++culled_;
            continue;
        }
        // Depth is taken at the item's origin, not the centre of its bounds. View space looks
        // along negative z, so -eye.z grows with distance.
        const Vec3 eye = list.view.TransformPoint(item.world.GetTranslation());
        // The sign of the determinant tells whether the matrix mirrors the mesh: a scale of (-1,
        // 1, 1) gives -1. Mirroring reverses the winding, so culling back faces would remove the
        // near side.
        const float determinant = Dot(Cross(Vec3{w(0, 0), w(1, 0), w(2, 0)}, Vec3{w(0, 1), w(1, 1), w(2, 1)}),
                                      Vec3{w(0, 2), w(1, 2), w(2, 2)});
        // Transparent and dynamic items get no silhouette: the silhouette pass draws instances,
        // and merged vertices have no silhouette form.
        const bool silhouetted =
            item.silhouette.a > 0 && !item.material->transparent && !item.mesh->isDynamic();
        Sorted s{&item, item.material->RenderQueue(), -eye.z, determinant < 0, silhouetted};
        (item.material->transparent ? transparent_ : opaque_).push_back(s);
    }
    // Opaque: one group per mesh, dynamic meshes after them and merged, silhouetted items last (after
    // everything that may stand in front of them).
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const Sorted& a, const Sorted& b) {
        // The keys run from the one that matters most. Silhouetted items must form one run at the
        // end, which the split below relies on; the other keys only bring together items that can
        // share a batch.
        if (a.silhouetted != b.silhouetted) return b.silhouetted;
        const bool da = a.item->mesh->isDynamic(), db = b.item->mesh->isDynamic();
        if (da != db) return db;
        if (a.mirrored != b.mirrored) return b.mirrored;
        if (!da && a.item->mesh != b.item->mesh) return a.item->mesh->id() < b.item->mesh->id();
        // A patterned item cuts its mesh's instanced run in two: the patterned ones go after the rest.
        return a.item->material->pattern.layout < b.item->material->pattern.layout;
    });
    // Transparent: queue order, then farthest first.
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const Sorted& a, const Sorted& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.depth > b.depth;
    });
    // Walks a sorted run and either extends the last batch or opens a new one. Only neighbours are
    // joined, so the drawing order stays the sorted order, which blending of transparent items
    // depends on.
    const auto append = [this](auto first, auto end, bool transparent, bool silhouette) {
        for (auto it = first; it != end; ++it) {
            const Sorted& s = *it;
            const RenderItem& item = *s.item;
            const bool dynamic = item.mesh->isDynamic();
            Batch* last = batches_.empty() ? nullptr : &batches_.back();
            // These are drawn without back-face culling: mirrored items because their winding is
            // reversed, the others so that both sides show.
            const bool twoSided = transparent || dynamic || s.mirrored;
            // Static, because the batch keeps a pointer to its pattern beyond this call.
            static constexpr SurfacePattern kPlain;
            const SurfacePattern& pattern = silhouette ? kPlain : item.material->pattern;
            // Merged meshes carry a null mesh in their batch, so different dynamic meshes can join
            // one batch while instanced ones must be the same mesh.
            const bool extends = last && last->transparent == transparent && last->twoSided == twoSided &&
                                 last->silhouette == silhouette && *last->pattern == pattern &&
                                 (dynamic ? last->mesh == nullptr : last->mesh == item.mesh);
            if (!extends) {
                // `first` counts indices for a merged batch and instances for the others, and so
                // does `count`. Three crates of one mesh followed by two cones of 300 indices give
                // a batch with first 0 and count 3, then one with first 0 and count 600.
                batches_.push_back({dynamic ? nullptr : item.mesh, transparent, twoSided, silhouette,
                                    dynamic ? dynamicIndices_.size() : instances_.size(), 0, 0, &pattern});
                // Taken again after push_back, which may have moved the batches.
                last = &batches_.back();
            }
            if (dynamic) {
                const size_t indices = dynamicIndices_.size(), vertices = dynamicVertices_.size();
                AddDynamic(item);
                last->count += dynamicIndices_.size() - indices;
                last->dynamicVertices += dynamicVertices_.size() - vertices;
            } else {
                AddInstance(item, silhouette);
                ++last->count;
            }
        }
    };
    // When nothing is silhouetted this is the end of the run, and the two middle appends below add
    // nothing.
    const auto silhouetted =
        std::find_if(opaque_.begin(), opaque_.end(), [](const Sorted& s) { return s.silhouetted; });
    append(opaque_.begin(), silhouetted, false, false);
    // All silhouettes come before any silhouetted body, while the depth buffer holds only the
    // other opaque items. Otherwise a figure's own parts, or another silhouetted figure, would
    // count as something standing in front of it.
    append(silhouetted, opaque_.end(), false, true);
    append(silhouetted, opaque_.end(), false, false);
    append(transparent_.begin(), transparent_.end(), true, false);
}

// Sends the streams to the GPU when their bytes differ from the last upload, and keeps a copy for
// the next comparison. It runs after BuildBatches, since the batches' positions refer to exactly
// these streams.
void MeshPass::Upload() {
    // A still frame (nothing moved, no cone changed) sends nothing to the GPU.
    if (!SameBytes(instances_, uploadedInstances_)) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                     instances_.data(), GL_STREAM_DRAW);
        uploadedInstances_ = instances_;
    }
    // Vertices and indices are sent together if either changed, so the pair on the GPU always
    // belongs to one frame.
    if (!SameBytes(dynamicVertices_, uploadedDynamicVertices_) ||
        !SameBytes(dynamicIndices_, uploadedDynamicIndices_)) {
        glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(dynamicVertices_.size() * sizeof(DynamicVertex)),
                     dynamicVertices_.data(), GL_STREAM_DRAW);
        // The element buffer is reached through its vertex array; binding that makes glBufferData
        // fill dynamicIbo_ and not another mesh's indices.
        glBindVertexArray(dynamicVao_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(dynamicIndices_.size() * sizeof(uint32_t)),
                     dynamicIndices_.data(), GL_STREAM_DRAW);
        glBindVertexArray(0);
        uploadedDynamicVertices_ = dynamicVertices_;
        uploadedDynamicIndices_ = dynamicIndices_;
    }
}

// Deletes the GPU copies of meshes not drawn for a while, whether destroyed, culled or hidden. One
// that returns is simply uploaded again by Resident.
void MeshPass::ForgetUnusedMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // A mesh last drawn in frame 100 is kept at frame 400, where the difference is exactly
        // 300, and goes at frame 401.
        if (frame_ - it->second.lastUsedFrame > kForgetAfterFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Sets the pattern uniforms of the program in use, so it must come after glUseProgram.
void MeshPass::UsePattern(const SurfacePattern& pattern) {
    static_assert(static_cast<int>(SurfacePattern::Layout::Courses) == 7, "the shader's kCourses");
    glUniform1i(uPattern_.layout, static_cast<int>(pattern.layout));
    // The other uniforms may keep old values here, as the shader reads none of them for layout 0.
    if (pattern.layout == SurfacePattern::Layout::None) return;
    // The shader divides by the size, so it is kept above zero; variation is a mixing weight and
    // stays within 0 to 1.
    glUniform3f(uPattern_.measures, std::max(pattern.size, 0.01f), std::max(pattern.joint, 0.0f),
                Clamp01(pattern.variation));
    glUniform2f(uPattern_.courses, pattern.from, pattern.to);
    for (const auto& [at, c] :
         {std::pair{uPattern_.colour, pattern.colour}, std::pair{uPattern_.alt, pattern.alt},
          std::pair{uPattern_.joint, pattern.jointColour}, std::pair{uPattern_.under, pattern.under},
          std::pair{uPattern_.over, pattern.over}})
        glUniform3f(at, c.r, c.g, c.b);
}

// Draws the list and returns the number of draw calls. Without a camera it only clears the screen
// and returns 0.
int MeshPass::Draw(const RenderList& list) {
    ++frame_;
    const Color bg = list.clearColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!list.hasCamera) return 0;

    BuildBatches(list);
    // Every mesh is made resident before drawing starts, because uploading changes the bound
    // vertex array and buffers. A mesh with several batches is uploaded at most once, since its
    // version then matches.
    for (const Batch& b : batches_)
        if (b.mesh) Resident(*b.mesh);
    Upload();

    glUseProgram(program_.id());
    const Mat4 viewProj = list.projection * list.view;
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj.Data());
    glUniform3f(uLightDir_, list.lightDirection.x, list.lightDirection.y, list.lightDirection.z);
    glUniform3f(uLightColor_, list.lightColor.r, list.lightColor.g, list.lightColor.b);
    glUniform3f(uAmbient_, list.ambient.r, list.ambient.g, list.ambient.b);
    glUniform3f(uCamera_, list.cameraPosition.x, list.cameraPosition.y, list.cameraPosition.z);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Opaque meshes are solids seen from outside: their far sides are not drawn (about half the triangles,
    // which a software renderer feels). The built-in shapes wind their front faces clockwise, as seen
    // from outside. See-through meshes (cones, shadows) are drawn from either side.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    int drawCalls = 0;
    vertices_ = 0;
    // `silhouette` starts out matching the depth function and uFlat set for the frame. `blending`
    // needs no true start, because the first batch sets the state whatever it says.
    bool blending = true, silhouette = false;
    auto setBlending = [&](bool on) {
        if (on == blending && drawCalls > 0) return;
        blending = on;
        if (on) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // the shader premultiplies
            // Blended surfaces are tested against depth but do not write it, so they do not hide
            // what is drawn after them.
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
    };
    glUniform1i(uFlat_, 0);
    // Null makes the first batch send its pattern, whatever the previous frame left in the
    // uniforms; after that only a change is sent.
    const SurfacePattern* pattern = nullptr;
    for (const Batch& b : batches_) {
        setBlending(b.transparent || b.silhouette);
        if (!pattern || *pattern != *b.pattern) UsePattern(*(pattern = b.pattern));
        if (b.silhouette != silhouette) {
            silhouette = b.silhouette;
            // GL_GREATER passes only where something already drawn is nearer, so the silhouette
            // appears just on the hidden parts; the body drawn later covers the visible ones.
            glDepthFunc(silhouette ? GL_GREATER : GL_LEQUAL);
            glUniform1i(uFlat_, silhouette ? 1 : 0);
        }
        if (b.twoSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        if (b.mesh) {
            const GpuMesh& gpu = meshes_[b.mesh->id()];
            glBindVertexArray(gpu.vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
            // The pointers are set again for each batch, as batches of one mesh share its vertex
            // array but start at different instances.
            SetInstanceAttributes(b.first, sizeof(Instance));
            glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(b.count));
            vertices_ += static_cast<long>(gpu.vertexCount) * static_cast<long>(b.count);
        } else {
            // The model and colour arrays are disabled in this vertex array, so the constants
            // below supply those slots. They belong to the context and not to the vertex array,
            // hence they are set for each merged draw.
            glBindVertexArray(dynamicVao_);
            // The merged vertices are already in world space: an identity model, white material.
            glVertexAttrib4f(kModel, 1, 0, 0, 0);
            glVertexAttrib4f(kModel + 1, 0, 1, 0, 0);
            glVertexAttrib4f(kModel + 2, 0, 0, 1, 0);
            glVertexAttrib4f(kModel + 3, 0, 0, 0, 1);
            glVertexAttrib4f(kColor, 1, 1, 1, 1);
            // The last argument is a byte offset into the element buffer: a batch whose first
            // index is 600 starts at byte 2400.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(b.first * sizeof(uint32_t)));
            vertices_ += static_cast<long>(b.dynamicVertices);
        }
        ++drawCalls;
    }
    glBindVertexArray(0);
    // glClear obeys the depth mask, so leaving it off after a transparent batch would keep this
    // frame's depth into the next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Comes after drawing, when every mesh of this frame already carries the current frame number.
    ForgetUnusedMeshes();
    return drawCalls;
}

}  // namespace engine
