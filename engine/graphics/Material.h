// How a surface looks: a colour (its alpha matters only for transparent materials), whether the light
// shades it, how glossy it is, a pattern painted over it, and named float values the game may set as on
// any engine material ("_Glossiness" is the glossiness itself). Shared by the renderers that use it:
// changing a shared material changes every object that shows it, which is how a level recolours its
// walls at once.
#pragma once

#include <map>
#include <string>

#include "engine/base/Math.h"
#include "engine/graphics/SurfacePattern.h"

namespace engine {

class Material {
public:
    /// Drawn first, with depth writes: walls, floor, characters.
    static constexpr int kOpaqueQueue = 2000;
    /// Drawn after every opaque thing, back to front inside the queue, without depth writes.
    static constexpr int kTransparentQueue = 3000;

    Material() = default;
    explicit Material(Color color, bool transparent = false) : color(color), transparent(transparent) {}

    Color color = Color::White();
    /// Blended over what lies behind by color.a (and the mesh's vertex alpha).
    bool transparent = false;
    /// false: the colour shows as it is, whatever the light (cones, markers, effects).
    bool lit = true;
    /// 0 matte .. 1 mirror-like highlight (the renderer's specular term).
    float glossiness = 0.2f;
    /// Lower queues draw first; transparent materials draw in queue order, each queue back to front
    /// (soft shadows sit in a queue below the cones, so a cone is never hidden by a shadow).
    int renderQueue = -1;
    /// Painted over the colour by the renderer (a floor's tiles or planks); none by default.
    SurfacePattern pattern;

    /// kOpaqueQueue or kTransparentQueue unless renderQueue is set.
    int RenderQueue() const {
        return renderQueue >= 0 ? renderQueue : (transparent ? kTransparentQueue : kOpaqueQueue);
    }

    /// Sets a named value; "_Glossiness" sets glossiness (clamped to 0..1).
    void SetFloat(const std::string& name, float value);
    /// The named value, or `fallback` when it was never set.
    float GetFloat(const std::string& name, float fallback = 0) const;
    bool HasFloat(const std::string& name) const;

private:
    std::map<std::string, float> floats_;
};

}  // namespace engine
