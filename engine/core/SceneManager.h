// Scenes are built by C++ functions registered by name; loading one replaces the active scene. The
// registrations belong to the running engine.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

class SceneManager {
public:
    using Builder = SceneBuilder;

    static void Register(const std::string& name, Builder builder);
    static bool Exists(const std::string& name);
    /// The builder, or nullptr when no scene has that name.
    static const Builder* Find(const std::string& name);

    static Scene& GetActiveScene() { return Engine::Get().ActiveScene(); }
    static void LoadScene(const std::string& name) { Engine::Get().LoadScene(name); }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
        return Engine::Get().LoadSceneAsync(name);
    }
};

/// Templates (prefabs): builder functions registered by resource path, e.g. "Prefabs/Popups/PausePopup".
class Resources {
public:
    using Builder = TemplateBuilder;

    static void Register(const std::string& path, Builder builder);
    static bool Exists(const std::string& path);
    /// Builds a copy under `parent` (nullptr: at the root of the active scene), keeping the template's
    /// local pose. Awake and OnEnable of its components run before this returns. Unknown path: logged,
    /// nullptr.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
};

}  // namespace engine
