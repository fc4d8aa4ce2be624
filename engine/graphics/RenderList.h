// What the world looks like this frame, as the renderer needs it: the camera, the light, and one item
// per visible mesh. Pointers are transient, valid until the object tree changes: collect every frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Mesh;
class Material;

struct RenderItem {
    Mat4 world;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    /// The renderer's silhouette colour (alpha 0: none).
    Color silhouette = Color::Clear();
};

struct RenderList {
    bool hasCamera = false;
    Mat4 view;
    Mat4 projection;
    Vec3 cameraPosition;
    Color clearColor = Color::Black();
    /// The direction light travels; zero colour when the scene has no light.
    Vec3 lightDirection{0, -1, 0};
    Color lightColor = Color::Clear();
    Color ambient;
    /// In the order the renderers were enabled; the renderer sorts them itself.
    std::vector<RenderItem> items;
};

}  // namespace engine
