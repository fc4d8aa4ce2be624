#include "game/bot/BotSight.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/components/Physics.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/EnemyLOS.h"
#include "game/gameplay/EnemyPatrol.h"
#include "game/gameplay/EnemyVision.h"
#include "game/gameplay/PhysicsLayers.h"
#include "game/gameplay/VisionTarget.h"

namespace game {

using engine::Vec3;

namespace {

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

// The index fills the high half and the generation the low half, so an enemy with a reused index
// but a new generation does not inherit the old track.
uint64_t Key(const Enemy& e) {
    return static_cast<uint64_t>(e.GetId().index) << 32 | e.GetId().generation;
}

}  // namespace

// Stores the half-angle as a cosine for Covers to compare with a dot product: 60 degrees become
// 0.5. The cap matters because the cosine rises again past 180, so an uncapped 200 would come out
// narrower than a full circle. Look has to set atPost_ before the first Add for an enemy, as it is
// read here and not passed.
void BotSight::Add(const Enemy& e, Vec3 apex, Vec3 forward, float halfDegrees, float range, bool now) {
    const Vec3 f = Flat(forward).Normalized();
    if (f.Length() < 0.5f) return;
    const float half = std::min(halfDegrees, 180.0f);
    sectors_.push_back(
        {apex, f, half >= 180 ? -1.0f : std::cos(half * engine::kDeg2Rad), range, &e, now, atPost_});
}

Vec3 BotSight::Ahead(const Enemy& enemy, float seconds) const {
    const auto it = tracks_.find(Key(enemy));
    const Vec3 v = it == tracks_.end() ? Vec3{} : it->second.velocity;
    return enemy.transform().GetPosition() + v * seconds;
}

void BotSight::Look(float dt) {
    sectors_.clear();
    std::map<uint64_t, Track> seen;
    for (const Enemy* e : Enemy::All()) {
        if (e->died || !e->IsActiveAndEnabled()) continue;
        const Vec3 position = e->transform().GetPosition();
        const EnemyLOS* los = e->enemyLOS.Get();
        const EnemyPatrol* patrol = los ? los->enemy_patrol.Get() : nullptr;
        Track track{position, {}};
        track.running = los && los->state == EnemyLOSState::Run;
        track.waiting = patrol && patrol->waiting && patrol->type != EnemyPatrolType::FacingOnly;
        if (auto it = tracks_.find(Key(*e)); it != tracks_.end()) {
            // Bodies move on the fixed physics step, so some frames see no step at all: the walk is
            // smoothed over a few frames.
            track.velocity = it->second.velocity;
            // The new speed makes up dt / 0.04 of the result: about 0.42 in a frame of 1/60 s, all
            // of it from 0.04 s up. A dt of zero keeps the old velocity and avoids the division.
            if (dt > 0)
                track.velocity += (Flat(position - it->second.position) * (1.0f / dt) - track.velocity) *
                                  std::min(1.0f, dt / kWalkSmoothing);
            // Restarts on the look where the run ends and grows otherwise. The initial 1e9 keeps
            // an enemy that never ran outside the kAfterRun window.
            track.sinceRun = it->second.running && !track.running ? 0 : it->second.sinceRun + dt;
            track.sinceWait = it->second.waiting && !track.waiting ? 0 : it->second.sinceWait + dt;
        }
        // Stored before the early continue below; otherwise a running boss would lose its track
        // and the end of its run would go unnoticed.
        seen[Key(*e)] = track;

        const EnemyData& d = e->eData;
        const Vec3 apex = los && los->vision ? los->vision->transform().GetPosition() : position;
        const bool atPost = (!patrol || patrol->type == EnemyPatrolType::FacingOnly) && !e->IsBoss() &&
                            track.velocity.Length() < 0.05f;
        atPost_ = atPost;
        const float half = d.vision_angle / 2 + kAngleMargin;
        // With a 90-degree, 8 m sight an enemy is feared 61 degrees to either side and up to 9.5
        // m, or 8.4 m at its post.
        const float range = d.vision_range + (atPost ? kPostRangeMargin : kRangeMargin);
        const Vec3 forward = e->transform().Forward();
        if (los && los->state == EnemyLOSState::Run) {
            // A running boss looks for no one until it gets where it runs; there it may face any way.
            Add(*e, {e->current_target.x, apex.y, e->current_target.z}, forward, 180, range, true);
            continue;
        }
        if (track.sinceRun < kAfterRun) Add(*e, apex, forward, 180, range, true);
        // A walker waiting at a point may turn anywhere within its look-around until it walks on (a
        // look cut short leaves it facing anywhere in the span), and its cone may snap back there as it
        // sets off: the whole span is feared for the whole wait and a moment after.
        const bool lookingAround =
            patrol && (patrol->isEnemyVisionRotate || track.waiting || track.sinceWait < kAfterWait);
        Add(*e, apex, forward, half, range, true);
        if (lookingAround) Add(*e, apex, forward, half + d.idleRotateAngle / 2, range);
        Add(*e, apex, forward, 180, (los ? los->touch_range : 1) + kTouchMargin, true);
        const float speed = track.velocity.Length();
        if (speed > 0.2f) Add(*e, apex + track.velocity * kLookAhead, track.velocity, half, range);
        if (patrol && !patrol->path_list.empty() && !patrol->alerted) {
            // It faces the point it walks to at once, and the next point as soon as its wait there ends.
            const int n = static_cast<int>(patrol->path_list.size());
            const int current = std::clamp(patrol->current_path, 0, n - 1);
            const Vec3 point = patrol->path_list[current];
            if (Flat(point - position).Length() > 0.3f) Add(*e, apex, point - position, half, range);
            // The next point matters once its wait nears its end, or as it reaches a point to wait at.
            const bool there = patrol->waiting ? patrol->wait_time - patrol->wait_timer < kTurnWarning
                                               : patrol->type != EnemyPatrolType::FacingOnly &&
                                                     Flat(point - position).Length() < 1.5f;
            if (there)
                for (int step : {-1, 1}) {
                    // Adding n before the remainder keeps the index from going negative: from
                    // point 0 of 4 the neighbours are 3 and 1. A route of one point yields itself
                    // and is skipped.
                    const int next = (current + step + n) % n;
                    if (next != current) Add(*e, apex, patrol->path_list[next] - position, half, range);
                }
        }
        if (los && (los->state == EnemyLOSState::Found_And_Shoot || los->state == EnemyLOSState::Chase) &&
            los->seen_character)
            Add(*e, apex, los->seen_character->transform().GetPosition() - position, half, range, true);
    }
    // Replacing the whole map drops the tracks of enemies that died or were switched off.
    tracks_ = std::move(seen);
}

// Works on the smoothed walk from the last Look, not on the enemy's facing. The angle passes when
// the dot product reaches cos(half) times both lengths, which spares normalising them. With an 8 m
// sight the reach is 10.5 m.
bool BotSight::Approaching(Vec3 p) const {
    constexpr float kExtraReach = 1;
    for (const Enemy* e : Enemy::All()) {
        const auto it = tracks_.find(Key(*e));
        if (e->died || !e->IsActiveAndEnabled() || it == tracks_.end() || it->second.running) continue;
        const Vec3 v = it->second.velocity;
        const float speed = v.Length();
        if (speed < 0.2f) continue;
        const Vec3 d = Flat(p - e->transform().GetPosition());
        const float distance = d.Length();
        const float half = (e->eData.vision_angle / 2 + kAngleMargin) * engine::kDeg2Rad;
        if (distance < e->eData.vision_range + kRangeMargin + kExtraReach &&
            Dot(v, d) >= std::cos(half) * speed * distance)
            return true;
    }
    return false;
}

// Needs no Look beforehand. Its margins are tighter than those of the sectors: a 90-degree, 8 m
// sight becomes 51 degrees a side and 8.5 m.
bool BotSight::SeenNow(Vec3 p) {
    constexpr float kAngle = 6, kRange = 0.5f, kTouch = 0.3f;
    for (const Enemy* e : Enemy::All()) {
        const EnemyLOS* los = e->enemyLOS.Get();
        if (e->died || !e->IsActiveAndEnabled() || !los || los->state == EnemyLOSState::Run) continue;
        const Vec3 apex = los->vision ? los->vision->transform().GetPosition() : e->transform().GetPosition();
        const Vec3 d{p.x - apex.x, 0, p.z - apex.z};
        const float distance = d.Length();
        const bool close = distance < los->touch_range + kTouch;
        const bool inCone = distance < e->eData.vision_range + kRange &&
                            Dot(Flat(e->transform().Forward()).Normalized(), d) >=
                                std::cos((e->eData.vision_angle / 2 + kAngle) * engine::kDeg2Rad) * distance;
        if (!close && !inCone) continue;
        if (distance < 1e-3f) return true;
        if (!engine::Physics::Raycast(apex, d * (1.0f / distance), distance, PhysicsLayers::kConeObstacles))
            return true;
    }
    return false;
}

namespace {

/// The sector's angle and reach hold p (walls aside).
bool Holds(const BotSight::Sector& s, Vec3 p) {
    const Vec3 d{p.x - s.apex.x, 0, p.z - s.apex.z};
    const float distance = d.Length();
    if (distance >= s.range) return false;
    return !(s.cosHalf > -1 && distance > 1e-3f && Dot(s.forward, d) < s.cosHalf * distance);
}

/// No wall stands between the apex and p.
bool Clear(Vec3 apex, Vec3 p) {
    const Vec3 d{p.x - apex.x, 0, p.z - apex.z};
    const float distance = d.Length();
    return distance < 1e-3f ||
           !engine::Physics::Raycast(apex, d * (1.0f / distance), distance, PhysicsLayers::kConeObstacles);
}

bool Covers(const BotSight::Sector& s, Vec3 p) {
    return Holds(s, p) && Clear(s.apex, p);
}

}  // namespace

int BotSight::Danger(Vec3 p) const {
    // Most sectors of an enemy look from its eyes: the wall between them and p is looked for once.
    struct Sightline {
        Vec3 apex;
        bool clear;
    };
    std::array<Sightline, 8> known;
    size_t count = 0;
    const auto clear = [&](Vec3 apex) {
        for (size_t i = 0; i < count; ++i)
            if (known[i].apex == apex) return known[i].clear;
        const bool open = Clear(apex, p);
        if (count < known.size()) known[count++] = {apex, open};
        return open;
    };
    int level = 0;
    for (const Sector& s : sectors_) {
        if (level >= (s.now ? 2 : 1) || !Holds(s, p) || !clear(s.apex)) continue;
        level = s.now ? 2 : 1;
        if (level == 2) break;
    }
    return level;
}

// Goes by the order in which Look added the sectors, so the result may be a lesser threat than the
// one Danger rates. The pointer holds until the next Look clears the list.
const BotSight::Sector* BotSight::Threat(Vec3 p) const {
    for (const Sector& s : sectors_)
        if (Covers(s, p)) return &s;
    return nullptr;
}

}  // namespace game
