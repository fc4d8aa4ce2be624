// Draws the mesh of the object's MeshFilter with a material. Registered with the running
// GraphicsSystem while enabled; the system collects every registered renderer once per frame.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Component {
public:
    /// Shared: changing it changes every renderer that holds the same material.
    std::shared_ptr<Material> material;
    /// Where something opaque stands between the camera and this (opaque) mesh, the hidden part shows
    /// through in this colour, unlit, blended by its alpha: how a game keeps its hero in sight behind a
    /// wall. Clear (the default): hidden is hidden.
    Color silhouette = Color::Clear();

    /// The filter on the same object (looked up again only while there is none).
    const MeshFilter* filter() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
