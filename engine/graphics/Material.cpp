/*
 * Routes "_Glossiness" to the glossiness field and other names to the map, so that value has a
 * single home.
 */
#include "engine/graphics/Material.h"

#include <cmath>

namespace engine {
namespace {
constexpr const char* kGlossiness = "_Glossiness";
}

void Material::SetFloat(const std::string& name, float value) {
    if (name == kGlossiness) {
        // NaN is caught before the clamp and becomes 0; 1.7 becomes 1.
        glossiness = std::isnan(value) ? 0.0f : Clamp01(value);
        return;
    }
    floats_[name] = value;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    if (name == kGlossiness) return glossiness;
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

bool Material::HasFloat(const std::string& name) const {
    return name == kGlossiness || floats_.contains(name);
}

}  // namespace engine
