// The game ships no image files: a sprite is a name, and the canvas draws it as a shape in the image's
// colour. The name picks the shape by the first keyword it contains (case does not matter):
//
//   "coin", "gold", "money"                          a coin: a disc with a darker inner ring
//   "ring", "outline", "frame_circle"                a ring
//   "circle", "round", "knob", "joystick", "dot",
//   "avatar", "badge"                                a disc
//   "arrow", "triangle", "play"                      a triangle pointing along the image's up
//   any other name                                   a rounded rectangle (buttons, panels)
//
// An image with no sprite is a plain rectangle.
#pragma once

#include <string>

namespace engine {

enum class SpriteShape { Rect = 0, RoundedRect = 1, Circle = 2, Ring = 3, Coin = 4, Triangle = 5 };

/// The shape a sprite name is drawn as (see the table above).
SpriteShape SpriteShapeFor(const std::string& sprite);

}  // namespace engine
