// Which of the 32 physics layers collide with which: one symmetric bit matrix, all pairs on by default.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

/// Mask of every layer, for ray casts that see everything.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;

/// Bit of one layer (0..31) in a layer mask.
constexpr uint32_t LayerBit(int layer) {
    return 1u << static_cast<unsigned>(layer);
}

class LayerMatrix {
public:
    constexpr LayerMatrix() { rows_.fill(kAllLayers); }

    /// Layers a and b (0..31) make contacts and trigger events with each other, both ways.
    constexpr void Set(int a, int b, bool collide) {
        if (collide) {
            rows_[a] |= LayerBit(b);
            rows_[b] |= LayerBit(a);
        } else {
            rows_[a] &= ~LayerBit(b);
            rows_[b] &= ~LayerBit(a);
        }
    }
    constexpr bool Collides(int a, int b) const { return (rows_[a] & LayerBit(b)) != 0; }
    /// Mask of the layers that layer a collides with.
    constexpr uint32_t Row(int a) const { return rows_[a]; }

private:
    std::array<uint32_t, kLayerCount> rows_{};
};

}  // namespace engine
