// Which mesh an object shows; its MeshRenderer says with which material.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/graphics/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    /// Shared with every filter that shows the same mesh; a caller that rewrites it keeps its own
    /// std::shared_ptr<Mesh> and hands a copy here.
    std::shared_ptr<const Mesh> mesh;
};

}  // namespace engine
