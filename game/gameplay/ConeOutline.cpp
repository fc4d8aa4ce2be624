#include "game/gameplay/ConeOutline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

using engine::Vec3;

namespace {

// Slopes closer than this are one direction: a corner seen at two slopes a rounding apart makes no
// sliver of a piece.
constexpr float kSameSlope = 1e-6f;
// Two sides whose depths differ by less than this share a point (a corner of two walls); the one nearer
// further on is the one in front.
constexpr float kSameDepth = 1e-5f;
// The arc of the range is drawn in steps of this many radians (6 degrees), the last one shorter: at 10 m
// its chords stay within 14 mm of the circle.
constexpr float kArcStep = 6 * engine::kDeg2Rad;
// Splits of one stretch where sides cross; walls seldom overlap, and never this many deep.
constexpr int kMostSplits = 8;

float SlopeOf(float angleDegrees) {
    return std::tan(angleDegrees * engine::kDeg2Rad);
}

}  // namespace

void ConeOutline::Sweep(const ConePose& pose, std::span<const engine::OutlineSegment> sides) {
    // A cone keeps its opening from sweep to sweep: its slopes are worked out once.
    if (pose.firstAngle != pose_.firstAngle) firstSlope_ = SlopeOf(pose.firstAngle);
    if (pose.lastAngle != pose_.lastAngle) lastSlope_ = SlopeOf(pose.lastAngle);
    pose_ = pose;
    sides_.clear();
    events_.clear();
    pieces_.clear();
    vertices_.clear();
    events_.push_back(firstSlope_);
    events_.push_back(lastSlope_);
    for (const engine::OutlineSegment& side : sides)
        AddSide(side);
    std::sort(events_.begin(), events_.end());

    float a = events_.front();
    for (size_t i = 1; i < events_.size(); ++i) {
        const float b = events_[i];
        if (b - a <= kSameSlope) continue;
        // No side starts or ends inside (a, b): those that hold its middle span all of it.
        const float middle = (a + b) / 2;
        spanning_.clear();
        for (size_t s = 0; s < sides_.size(); ++s)
            if (sides_[s].lo <= middle && middle <= sides_[s].hi) spanning_.push_back(static_cast<int>(s));
        Resolve(a, b, 0);
        a = b;
    }

    vertices_.push_back({});
    for (const Piece& piece : pieces_) {
        if (piece.side < 0) {
            AddArc(piece.from, piece.to);
            continue;
        }
        const Vec3 from = PointAt(piece, piece.from), to = PointAt(piece, piece.to);
        AddVertex(from.x, from.z);
        AddVertex(to.x, to.z);
    }
}

void ConeOutline::AddSide(const engine::OutlineSegment& segment) {
    const float apexX = pose_.apex.x, apexZ = pose_.apex.z;
    auto local = [&](float x, float z, float& lx, float& lz) {
        x -= apexX, z -= apexZ;
        lx = x * pose_.across.x + z * pose_.across.z;
        lz = x * pose_.ahead.x + z * pose_.ahead.z;
    };
    float px, pz, qx, qz;
    local(segment.ax, segment.az, px, pz);
    local(segment.bx, segment.bz, qx, qz);
    // g >= 0 on the inner side of each edge's line, linear along the side: most sides in reach lie wholly
    // beyond one edge, and go before any root is taken.
    const float firstP = -px - firstSlope_ * pz, firstQ = -qx - firstSlope_ * qz;
    const float lastP = px + lastSlope_ * pz, lastQ = qx + lastSlope_ * qz;
    if ((firstP < 0 && firstQ < 0) || (lastP < 0 && lastQ < 0)) return;
    const float dx = qx - px, dz = qz - pz;

    // The part of the side within the range: p + t d inside the circle, t in [0, 1].
    const float a = dx * dx + dz * dz, b = px * dx + pz * dz,
                c = px * px + pz * pz - pose_.range * pose_.range;
    const float discriminant = b * b - a * c;
    if (!(a > 0) || !(discriminant > 0)) return;
    const float root = std::sqrt(discriminant);
    float t0 = std::max(0.0f, (-b - root) / a), t1 = std::min(1.0f, (-b + root) / a);
    // Then within the opening.
    auto keepInside = [&](float gp, float gq) {
        if (gp >= 0 && gq >= 0) return;
        const float t = gp / (gp - gq);
        if (gp < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    };
    keepInside(firstP, firstQ);
    keepInside(lastP, lastQ);
    if (!(t0 < t1)) return;
    const float z0 = pz + t0 * dz, z1 = pz + t1 * dz;
    if (!(z0 > 0) || !(z1 > 0)) return;  // only a side through the apex, which FacingSides refuses
    float s0 = std::clamp(-(px + t0 * dx) / z0, firstSlope_, lastSlope_);
    float s1 = std::clamp(-(px + t1 * dx) / z1, firstSlope_, lastSlope_);
    if (s0 > s1) std::swap(s0, s1);
    if (s1 - s0 <= kSameSlope) return;  // seen edge-on: it hides nothing its neighbours do not
    sides_.push_back({px * dz - pz * dx, dx, dz, s0, s1});
    events_.push_back(s0);
    events_.push_back(s1);
}

int ConeOutline::NearestAt(float m, float other) const {
    int best = -1;
    float bestDepth = 0;
    for (int s : spanning_) {
        const float depth = sides_[s].DepthAt(m);
        const bool tied = best >= 0 && std::abs(depth - bestDepth) <= kSameDepth * bestDepth;
        if (best < 0 || (!tied && depth < bestDepth) ||
            (tied && sides_[s].DepthAt(other) < sides_[best].DepthAt(other))) {
            best = s;
            bestDepth = depth;
        }
    }
    return best;
}

void ConeOutline::Resolve(float a, float b, int depth) {
    // Most stretches hold one side or none: nothing to compare.
    if (spanning_.size() < 2) {
        AddPiece(a, b, spanning_.empty() ? -1 : spanning_.front());
        return;
    }
    const int first = NearestAt(a, b), last = NearestAt(b, a);
    if (first == last || depth >= kMostSplits) {
        AddPiece(a, b, first);
        return;
    }
    // Two straight sides cross once: the nearest at each end changes there (halved when rounding puts
    // the crossing outside).
    const Side& p = sides_[first];
    const Side& q = sides_[last];
    float cross = (q.k * p.dx - p.k * q.dx) / (p.k * q.dz - q.k * p.dz);
    if (!(cross > a && cross < b)) cross = (a + b) / 2;
    Resolve(a, cross, depth + 1);
    Resolve(cross, b, depth + 1);
}

void ConeOutline::AddPiece(float a, float b, int side) {
    if (!pieces_.empty() && pieces_.back().side == side)
        pieces_.back().to = b;
    else
        pieces_.push_back({a, b, side});
}

Vec3 ConeOutline::PointAt(const Piece& piece, float m) const {
    const float z = piece.side < 0 ? pose_.range / std::sqrt(1 + m * m) : sides_[piece.side].DepthAt(m);
    return {-m * z, 0, z};
}

void ConeOutline::AddVertex(float x, float z) {
    if (vertices_.size() > 1) {
        const Vec3& last = vertices_.back();
        if ((last.x - x) * (last.x - x) + (last.z - z) * (last.z - z) < 1e-10f) return;
    }
    vertices_.push_back({x, 0, z});
}

void ConeOutline::AddArc(float from, float to) {
    const Vec3 start = PointAt({from, to, -1}, from), end = PointAt({from, to, -1}, to);
    AddVertex(start.x, start.z);
    // Turned on by a whole step towards the fan's larger angles while that stays short of the end: no
    // angle is ever measured.
    static const float c = std::cos(kArcStep), s = std::sin(kArcStep);
    float x = start.x, z = start.z;
    for (;;) {
        const float nx = x * c - z * s, nz = z * c + x * s;
        if (nx * end.z - nz * end.x <= 0) break;  // the end is no longer ahead
        x = nx, z = nz;
        AddVertex(x, z);
    }
    AddVertex(end.x, end.z);
}

std::optional<bool> ConeOutline::Sees(Vec3 point) const {
    const float wx = point.x - pose_.apex.x, wz = point.z - pose_.apex.z;
    const float x = wx * pose_.across.x + wz * pose_.across.z, z = wx * pose_.ahead.x + wz * pose_.ahead.z;
    if (!(z > 0) || x * x + z * z >= pose_.range * pose_.range) return std::nullopt;
    // A point on an edge ray may round to a hair outside the opening: it is on the edge.
    const float edge = kSameSlope * (1 + std::max(-firstSlope_, lastSlope_));
    const float m = std::clamp(-x / z, firstSlope_, lastSlope_);
    if (-x / z < firstSlope_ - edge || -x / z > lastSlope_ + edge || pieces_.empty()) return std::nullopt;
    auto piece = std::lower_bound(pieces_.begin(), pieces_.end(), m,
                                  [](const Piece& p, float slope) { return p.to < slope; });
    if (piece == pieces_.end()) piece = pieces_.end() - 1;
    // On the line through a corner both pieces that meet there count, and the nearer stops the sight.
    float wall = std::numeric_limits<float>::infinity();
    auto consider = [&](const Piece& p) {
        if (p.side >= 0) wall = std::min(wall, sides_[p.side].DepthAt(m));
    };
    consider(*piece);
    if (piece + 1 != pieces_.end() && piece->to - m <= kSameSlope) consider(*(piece + 1));
    if (piece != pieces_.begin() && m - piece->from <= kSameSlope) consider(*(piece - 1));
    return z < wall;
}

}  // namespace game
