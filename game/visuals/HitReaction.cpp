#include "game/visuals/HitReaction.h"

#include "engine/core/Time.h"
#include "game/gameplay/SelfDestruct.h"
#include "game/visuals/EffectLooks.h"
#include "game/visuals/Shapes.h"

namespace game {

void HitReaction::LateUpdate() {
    if (flashLeft_ > 0) {
        flashLeft_ -= engine::Time::deltaTime();
        if (flashLeft_ <= 0) EndFlash();
    }
    if (!health) return;
    const int now = health();
    if (sampled_ && now < last_) {
        Flash();
        if (now <= 0 && last_ > 0 && burstOnKill) Burst();
    }
    sampled_ = true;
    last_ = now;
}

void HitReaction::Flash() {
    if (!figure) return;
    if (!white_) white_ = Shapes::Flat({1, 1, 1, 1});
    // Whoever recolours a figure during a flash colours what it shows: the flash starts white again.
    white_->color = engine::Color::White();
    if (flashLeft_ <= 0)
        for (engine::MeshRenderer* part : figure->GetComponentsInChildren<engine::MeshRenderer>()) {
            // See-through parts (a shadow, a glow) keep their look: only the body turns white.
            if (!part->material || part->material->transparent) continue;
            flashed_.emplace_back(part, part->material);
            part->material = white_;
        }
    flashLeft_ = kFlashSeconds;
}

void HitReaction::EndFlash() {
    for (auto& [part, material] : flashed_)
        if (engine::MeshRenderer* r = part.Get(); r && r->material == white_) r->material = material;
    flashed_.clear();
}

void HitReaction::Burst() const {
    engine::GameObject* burst = engine::GameObject::Create("KillBurst");
    burst->transform().SetPosition(transform().GetPosition());
    burst->AddComponent<SelfDestruct>();
    EffectLooks::KillBurst(burst);
}

}  // namespace game
