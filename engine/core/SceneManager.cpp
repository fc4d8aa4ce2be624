/*
 * Keeps scene and template builders in two maps held by the running engine, reached through
 * Engine::Get() on each call. Registering a name again replaces its builder. Instantiate is the
 * one call here that runs a builder, between the engine's BeginBuild and EndBuild.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/base/Log.h"

namespace engine {
namespace {
std::map<std::string, SceneBuilder>& SceneBuilders() {
    return Engine::Get().SceneBuilders();
}
std::map<std::string, TemplateBuilder>& TemplateBuilders() {
    return Engine::Get().TemplateBuilders();
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
    SceneBuilders()[name] = std::move(builder);
}

bool SceneManager::Exists(const std::string& name) {
    return SceneBuilders().contains(name);
}

const SceneManager::Builder* SceneManager::Find(const std::string& name) {
    auto it = SceneBuilders().find(name);
    // Points into the map itself, so registering the same name later changes what the caller's
    // pointer refers to.
    return it == SceneBuilders().end() ? nullptr : &it->second;
}

void Resources::Register(const std::string& path, Builder builder) {
    TemplateBuilders()[path] = std::move(builder);
}

bool Resources::Exists(const std::string& path) {
    return TemplateBuilders().contains(path);
}

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
    auto it = TemplateBuilders().find(path);
    if (it == TemplateBuilders().end()) {
        Log::Error("Resources: no template at '" + path + "'");
        return nullptr;
    }
    Engine& engine = Engine::Get();
    engine.BeginBuild();
    GameObject* root = it->second();
    // Attached while the build is still open. A builder that returns null skips this, and null is
    // passed on.
    if (root && parent) root->transform().SetParent(parent, false);
    engine.EndBuild();
    return root;
}

}  // namespace engine
