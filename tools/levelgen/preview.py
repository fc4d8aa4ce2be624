#!/usr/bin/env python3
"""Draws a level map as the game camera sees it from above, into a PNG: floor, walls, crates, the
player start (green), coins (gold), enemies (red dots with a tick along their facing; bosses larger)
with their vision cones cut by walls and crates, patrol routes (pink) and a boss's run routes (purple).
Cones of enemies that never walk are drawn darker: those are the ones a player must find a way around.

Standard library only: the PNG bytes are written with zlib.

Usage: tools/levelgen/preview.py MAP.json [MAP.json ...] [--out DIR] [--scale PIXELS_PER_METRE]
"""
import argparse
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mapcheck  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

FLOOR = (226, 222, 210)
GRID = (212, 207, 194)
WALL = (60, 62, 70)
CRATE = (160, 104, 52)
CRATE_EDGE = (110, 70, 30)
START = (40, 180, 70)
COIN = (240, 190, 20)
ENEMY = (210, 40, 40)
BOSS = (140, 0, 60)
CONE = (255, 120, 80)
WATCH = (200, 30, 30)
PATROL = (235, 110, 160)
RUN = (150, 60, 200)


class Canvas:
    def __init__(self, width, height, colour):
        self.w, self.h = width, height
        self.px = bytearray(bytes(colour) * (width * height))

    def blend(self, x, y, colour, alpha=1.0):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            for k in range(3):
                self.px[i + k] = int(self.px[i + k] * (1 - alpha) + colour[k] * alpha)

    def rect(self, x0, y0, x1, y1, colour, alpha=1.0):
        for y in range(max(0, int(y0)), min(self.h, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.w, int(math.ceil(x1)))):
                self.blend(x, y, colour, alpha)

    def disc(self, cx, cy, r, colour, alpha=1.0):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.blend(x, y, colour, alpha)

    def line(self, x0, y0, x1, y1, colour, width=2.0, alpha=1.0, dash=0):
        n = max(1, int(math.hypot(x1 - x0, y1 - y0)))
        for k in range(n + 1):
            if dash and (k // dash) % 2:
                continue
            t = k / n
            self.disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, colour, alpha)

    def polygon(self, points, colour, alpha):
        """Fills a simple polygon by scanlines (each pixel once, so the alpha does not stack)."""
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.h, int(math.ceil(max(ys))) + 1)):
            yc = y + 0.5
            xs = []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(max(0, int(round(a))), min(self.w, int(round(b)))):
                    self.blend(x, y, colour, alpha)

    def png(self):
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def cone_outline(rec, x, z, yaw, angle, reach):
    """The cone's outline in metres: its apex, then each ray's end, cut at the first block."""
    pts = [(x, z)]
    steps = max(2, int(angle))
    for k in range(steps + 1):
        dx, dz = mapcheck.yaw_direction(yaw - angle / 2 + angle * k / steps)
        d = 0.0
        while d < reach:
            px, pz = x + dx * d, z + dz * d
            if any(b.x0 <= px <= b.x1 and b.z0 <= pz <= b.z1 for b in rec.blocks):
                break
            d += 0.05
        pts.append((x + dx * d, z + dz * d))
    return pts


def render(doc, kinds, scale=16):
    rec = mapcheck.read_map(doc, kinds)
    c = Canvas(int(rec.width * scale), int(rec.depth * scale), FLOOR)
    for i in range(int(rec.width) + 1):
        c.rect(i * scale, 0, i * scale + 1, c.h, GRID)
    for j in range(int(rec.depth) + 1):
        c.rect(0, j * scale, c.w, j * scale + 1, GRID)
    for e in rec.enemies:
        kind = kinds[e["kind"]]
        x, z = e["pos"]
        standing = e["patrol_type"] == "FacingOnly"
        outline = cone_outline(rec, x, z, e["facing"], kind["vision_angle"], kind["vision_range"])
        c.polygon([(px * scale, pz * scale) for px, pz in outline], WATCH if standing else CONE, 0.45 if standing else 0.3)
    for b in rec.blocks:
        if b.kind == "crate":
            c.rect(b.x0 * scale, b.z0 * scale, b.x1 * scale, b.z1 * scale, CRATE_EDGE)
            c.rect(b.x0 * scale + 2, b.z0 * scale + 2, b.x1 * scale - 2, b.z1 * scale - 2, CRATE)
        else:
            c.rect(b.x0 * scale, b.z0 * scale, b.x1 * scale, b.z1 * scale, WALL)
    for e in rec.enemies:
        path = [e["pos"]] + e["patrol"] if e["patrol_type"] != "FacingOnly" else []
        if e["patrol_type"] == "Loop" and path:
            path.append(e["pos"])
        for (ax, az), (bx, bz) in zip(path, path[1:]):
            c.line(ax * scale, az * scale, bx * scale, bz * scale, PATROL, 2)
        for route in e["runs"]:
            pts = route["points"]
            c.line(e["pos"][0] * scale, e["pos"][1] * scale, pts[0][0] * scale, pts[0][1] * scale, RUN, 1.5, dash=4)
            for (ax, az), (bx, bz) in zip(pts, pts[1:]):
                c.line(ax * scale, az * scale, bx * scale, bz * scale, RUN, 2.5)
            for px, pz in pts:
                c.disc(px * scale, pz * scale, 3, RUN)
    for coin in rec.coins:
        c.disc(coin["pos"][0] * scale, coin["pos"][1] * scale, scale * 0.22, COIN)
    for e in rec.enemies:
        x, z = e["pos"]
        boss = kinds[e["kind"]]["revolution"] == "BOSS"
        r = scale * (0.55 if boss else 0.4)
        dx, dz = mapcheck.yaw_direction(e["facing"])
        c.line(x * scale, z * scale, (x + dx * 0.8) * scale, (z + dz * 0.8) * scale, (0, 0, 0), 2)
        c.disc(x * scale, z * scale, r, BOSS if boss else ENEMY)
    if rec.start:
        c.disc(rec.start[0] * scale, rec.start[1] * scale, scale * 0.45, START)
    return c.png()


def render_file(path, out, kinds, scale=16):
    import json
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    with open(out, "wb") as f:
        f.write(render(doc, kinds, scale))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("maps", nargs="+")
    parser.add_argument("--out", default=".")
    parser.add_argument("--scale", type=int, default=16)
    args = parser.parse_args()
    kinds = mapcheck.load_kinds(os.path.join(ROOT, "data", "enemies.json"))
    os.makedirs(args.out, exist_ok=True)
    for path in args.maps:
        out = os.path.join(args.out, os.path.splitext(os.path.basename(path))[0] + ".png")
        render_file(path, out, kinds, args.scale)
        print(out)


if __name__ == "__main__":
    main()
