#include "engine/graphics/GraphicsSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"

namespace engine {
namespace {

GraphicsSystem* g_current = nullptr;

GraphicsSystem* CurrentOrWarn(const Component& c) {
    if (!g_current) {
        static bool warned = false;
        if (!warned)
            Log::Warning("'" + c.gameObject().GetName() +
                         "' enabled a drawable with no GraphicsSystem running; create one after the Engine.");
        warned = true;
    }
    return g_current;
}

template <class T>
void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

GraphicsSystem::GraphicsSystem() {
    assert(!g_current && "one GraphicsSystem at a time");
    g_current = this;
}

GraphicsSystem::~GraphicsSystem() {
    if (g_current == this) g_current = nullptr;
}

GraphicsSystem* GraphicsSystem::Current() {
    return g_current;
}

void GraphicsSystem::Register(MeshRenderer* r) {
    if (auto* s = CurrentOrWarn(*r)) Add(s->renderers_, r);
}
void GraphicsSystem::Unregister(MeshRenderer* r) {
    if (g_current) std::erase(g_current->renderers_, r);
}
void GraphicsSystem::Register(Camera* c) {
    if (auto* s = CurrentOrWarn(*c)) Add(s->cameras_, c);
}
void GraphicsSystem::Unregister(Camera* c) {
    if (g_current) std::erase(g_current->cameras_, c);
}
void GraphicsSystem::Register(Light* l) {
    if (auto* s = CurrentOrWarn(*l)) Add(s->lights_, l);
}
void GraphicsSystem::Unregister(Light* l) {
    if (g_current) std::erase(g_current->lights_, l);
}

Camera* GraphicsSystem::MainCamera() const {
    for (Camera* c : cameras_)
        if (!c->IsDestroyed() && c->gameObject().CompareTag("MainCamera")) return c;
    for (Camera* c : cameras_)
        if (!c->IsDestroyed()) return c;
    return nullptr;
}

const Light* GraphicsSystem::MainLight() const {
    for (const Light* l : lights_)
        if (!l->IsDestroyed()) return l;
    return nullptr;
}

Mat4 GraphicsSystem::WorldMatrix(const Transform& t) {
    return Mat4::TRS(t.GetPosition(), t.GetRotation(), t.GetLossyScale());
}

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
        out.lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                          light->color.b * light->intensity, 1};
    } else {
        out.lightColor = Color::Clear();
    }
    for (const MeshRenderer* r : renderers_) {
        // Destroyed this frame: still registered until the end of the frame, but gone for the player.
        if (r->IsDestroyed() || !r->material) continue;
        const MeshFilter* filter = r->filter();
        if (!filter || filter->IsDestroyed() || !filter->mesh || !filter->mesh->IsDrawable()) continue;
        out.items.push_back({WorldMatrix(r->transform()), filter->mesh.get(), r->material.get()});
    }
}

}  // namespace engine
