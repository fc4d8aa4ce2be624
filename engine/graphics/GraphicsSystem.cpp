/*
 * Keeps the enabled cameras, lights and mesh renderers in the engine's registries and flattens
 * them into a render list on request. Registration is static and goes to whichever engine is
 * running, while the queries read the engine this system was constructed with. Destroyed
 * components can still be registered, so each query filters them out itself.
 */
#include "engine/graphics/GraphicsSystem.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SystemInstance.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"

namespace engine {
namespace {

// Registering twice is harmless: the linear search keeps one entry per item, at its first
// position. It needs a running engine, unlike Remove.
template <class T>
void Add(T* item) {
    auto& registry = Engine::Get().Registry<T>();
    const auto& items = registry.Items();
    if (std::find(items.begin(), items.end(), item) == items.end()) registry.Add(item);
}

// Does nothing once the engine is gone, since a component may be disabled after that.
template <class T>
void Remove(T* item) {
    if (Engine::Exists()) Engine::Get().Registry<T>().Remove(item);
}

}  // namespace

// The engine must already exist, and Set asserts that it has no other GraphicsSystem.
GraphicsSystem::GraphicsSystem() : engine_(&Engine::Get()) {
    SystemInstance<GraphicsSystem>::Set(*engine_, this);
}

GraphicsSystem::~GraphicsSystem() {
    // An engine that shut down first took its state, and the pointer to this, with it.
    if (Engine::Exists() && &Engine::Get() == engine_) SystemInstance<GraphicsSystem>::Clear(engine_, this);
}

GraphicsSystem* GraphicsSystem::Current() {
    return SystemInstance<GraphicsSystem>::Get();
}

void GraphicsSystem::Register(MeshRenderer* r) {
    Add(r);
}
void GraphicsSystem::Unregister(MeshRenderer* r) {
    Remove(r);
}
void GraphicsSystem::Register(Camera* c) {
    Add(c);
}
void GraphicsSystem::Unregister(Camera* c) {
    Remove(c);
}
void GraphicsSystem::Register(Light* l) {
    Add(l);
}
void GraphicsSystem::Unregister(Light* l) {
    Remove(l);
}

// Two passes, so a tagged camera wins even when an untagged one registered before it.
Camera* GraphicsSystem::MainCamera() const {
    for (Camera* c : engine_->Registry<Camera>().Items())
        if (!c->IsDestroyed() && c->gameObject().CompareTag("MainCamera")) return c;
    for (Camera* c : engine_->Registry<Camera>().Items())
        if (!c->IsDestroyed()) return c;
    return nullptr;
}

const Light* GraphicsSystem::MainLight() const {
    for (const Light* l : engine_->Registry<Light>().Items())
        if (!l->IsDestroyed()) return l;
    return nullptr;
}

const Mat4& GraphicsSystem::WorldMatrix(const Transform& t) {
    return t.GetLocalToWorldMatrix();
}

// Without a camera, the view, projection, camera position and clear colour keep their earlier
// values, so check hasCamera before using them; without a light, lightDirection is likewise left
// as it was.
void GraphicsSystem::Collect(RenderList& out) const {
    out.items.clear();
    out.ambient = ambientLight;
    const Camera* camera = MainCamera();
    out.hasCamera = camera != nullptr;
    if (camera) {
        out.view = camera->worldToCameraMatrix();
        out.projection = camera->projectionMatrix();
        out.cameraPosition = camera->transform().GetPosition();
        out.clearColor = camera->backgroundColor;
    }
    if (const Light* light = MainLight()) {
        out.lightDirection = light->direction();
        // Intensity is folded into the colour here: a red of 0.8 at intensity 0.5 becomes 0.4.
        // Alpha stays 1.
        out.lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                          light->color.b * light->intensity, 1};
    } else {
        out.lightColor = Color::Clear();
    }
    for (const MeshRenderer* r : engine_->Registry<MeshRenderer>().Items()) {
        // Destroyed this frame: still registered until the end of the frame, but gone for the player.
        if (r->IsDestroyed() || !r->material) continue;
        const MeshFilter* filter = r->filter();
        if (!filter || filter->IsDestroyed() || !filter->mesh || !filter->mesh->IsDrawable()) continue;
        // Items follow registration order, with no sorting by render queue here. Mesh and material
        // are passed as raw pointers, so the renderer's components must keep them alive while the
        // list is in use.
        out.items.push_back(
            {WorldMatrix(r->transform()), filter->mesh.get(), r->material.get(), r->silhouette});
    }
}

}  // namespace engine
