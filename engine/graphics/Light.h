// A directional light, like the sun: it shines along its object's forward (+z) axis with one colour
// everywhere. The renderer uses the first enabled one; without any, the world is lit by ambient alone.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class Light : public Component {
public:
    Color color = Color::White();
    /// Multiplies the colour; 1 is a bright day, 0.5 dusk.
    float intensity = 1;

    /// The direction the light travels, world space, unit length.
    Vec3 direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
