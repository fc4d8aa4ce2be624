/*
 * Keeps the renderer registered with GraphicsSystem while it is enabled, and finds its mesh
 * through the object's filter.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/MeshFilter.h"

namespace engine {

const MeshFilter* MeshRenderer::filter() const {
    // Retries while the cached reference is empty, so a filter added later is still found.
    if (!filter_) filter_ = GetComponent<MeshFilter>();
    return filter_.Get();
}

void MeshRenderer::OnEnable() {
    GraphicsSystem::Register(this);
}

void MeshRenderer::OnDisable() {
    GraphicsSystem::Unregister(this);
}

}  // namespace engine
