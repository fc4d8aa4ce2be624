#!/usr/bin/env python3
"""Writes the level maps of every stage (data/levels/<name>.json, one per name in data/stages.json) as
Tiled JSON, and the Tiled project file that names their enums.

Each layout is cut from a tile grid (one tile = one metre) by splitting it into rooms, some splits
leaving a corridor between two walls; every split wall gets one or two doors two metres wide. Crates go
into room corners and along walls, enemies onto patrols along corridors, round rooms, through doors and
across each other, and the last level of a stage gets a boss room far from the start with two or three
routes to run to. Difficulty rises with the stage: more enemies, more clever and agile kinds, longer
sight, more crossing patrols, standing sentries from stage 3 on.

Every map is read back with the game's rules (mapcheck.py) and with a stealth check (no enemy that
never walks may watch the only way to an enemy or a coin, and no enemy may see the start); a layout that
fails is thrown away and drawn again. The same seed always writes the same maps.

Usage: tools/levelgen/generate.py [--seed N] [--out DIR] [--preview DIR] [--only NAME]
"""
import argparse
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mapcheck  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PPM = 32  # Tiled pixels per metre (one tile)
MIN_ROOM = 5
DOOR = 2
WALL, FLOOR, CRATE = 1, 0, 2
# The game reads each stage's boss kind from the stage list before it reads a map, so the maps follow it.
with open(os.path.join(ROOT, "data", "stages.json"), encoding="utf-8") as _stages:
    BOSS_KINDS = json.load(_stages)["bosses"]
LIGHTS = (("Lights/Day", 0.3), ("Lights/Dusk", 0.5), ("Lights/Night", 0.8))
MAX_ATTEMPTS = 400


class Rng:
    """Draws built on random() alone, whose sequence every Python 3 keeps for a seed."""

    def __init__(self, seed):
        self._r = random.Random(seed)

    def random(self):
        return self._r.random()

    def int(self, lo, hi):
        """An integer in [lo, hi]."""
        return lo + min(int(self._r.random() * (hi - lo + 1)), hi - lo)

    def choice(self, items):
        return items[self.int(0, len(items) - 1)]

    def chance(self, p):
        return self._r.random() < p

    def shuffled(self, items):
        items = list(items)
        for i in range(len(items) - 1, 0, -1):
            j = self.int(0, i)
            items[i], items[j] = items[j], items[i]
        return items


class Room:
    def __init__(self, x0, y0, x1, y1, corridor=None):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1  # floor cells, inclusive
        self.corridor = corridor  # None, "h" (runs along x) or "v" (runs along y)

    @property
    def w(self):
        return self.x1 - self.x0 + 1

    @property
    def h(self):
        return self.y1 - self.y0 + 1

    def centre(self):
        return ((self.x0 + self.x1 + 1) / 2.0, (self.y0 + self.y1 + 1) / 2.0)

    def contains(self, x, z):
        return self.x0 <= x <= self.x1 + 1 and self.y0 <= z <= self.y1 + 1


class Door:
    def __init__(self, across, centre):
        self.across = across    # the direction one walks through it: "x" or "y"
        self.centre = centre    # metres


class Layout:
    """A tile grid cut into rooms and corridors."""

    def __init__(self, rng, width, height, corridor_chance):
        self.rng, self.w, self.h = rng, width, height
        self.grid = [[FLOOR] * width for _ in range(height)]
        for x in range(width):
            self.grid[0][x] = self.grid[height - 1][x] = WALL
        for y in range(height):
            self.grid[y][0] = self.grid[y][width - 1] = WALL
        self.rooms, self.doors = [], []
        self.door_cells = set()
        self.corridor_chance = corridor_chance
        self._split(Room(1, 1, width - 2, height - 2), 0)

    def wall(self, x, y):
        return not (0 <= x < self.w and 0 <= y < self.h) or self.grid[y][x] != FLOOR

    def _solid(self, x, y):
        """A wall cell that is no door: a new wall may end against it."""
        return self.wall(x, y) and (x, y) not in self.door_cells

    def _split(self, r, depth):
        rng = self.rng
        horizontal_ok = r.h >= 2 * MIN_ROOM + 1
        vertical_ok = r.w >= 2 * MIN_ROOM + 1
        if not horizontal_ok and not vertical_ok:
            self.rooms.append(r)
            return
        if depth >= 3 and r.w * r.h < 90 and rng.chance(0.5):
            self.rooms.append(r)
            return
        horizontal = horizontal_ok and (not vertical_ok or r.h > r.w or (r.h == r.w and rng.chance(0.5)))
        span = r.h if horizontal else r.w
        corridor = 0
        if depth <= 1 and rng.chance(self.corridor_chance) and span >= 2 * MIN_ROOM + 4:
            corridor = rng.int(2, 3) if span >= 2 * MIN_ROOM + 5 else 2
        lo = (r.y0 if horizontal else r.x0) + MIN_ROOM
        hi = (r.y1 if horizontal else r.x1) - MIN_ROOM - (corridor + 1 if corridor else 0)
        choices = [s for s in range(lo, hi + 1) if self._line_fits(r, horizontal, s, corridor)]
        if not choices:
            self.rooms.append(r)
            return
        # Near the middle, so both sides keep room for their own splits.
        choices.sort(key=lambda s: abs(s - (lo + hi) / 2.0))
        s = choices[min(len(choices) - 1, rng.int(0, min(2, len(choices) - 1)))]
        lines = [s] if not corridor else [s, s + corridor + 1]
        for line in lines:
            self._wall_line(r, horizontal, line)
        if horizontal:
            first, second = Room(r.x0, r.y0, r.x1, s - 1), Room(r.x0, lines[-1] + 1, r.x1, r.y1)
            if corridor:
                self.rooms.append(Room(r.x0, s + 1, r.x1, s + corridor, "h"))
        else:
            first, second = Room(r.x0, r.y0, s - 1, r.y1), Room(lines[-1] + 1, r.y0, r.x1, r.y1)
            if corridor:
                self.rooms.append(Room(s + 1, r.y0, s + corridor, r.y1, "v"))
        self._split(first, depth + 1)
        self._split(second, depth + 1)

    def _line_fits(self, r, horizontal, s, corridor):
        """A wall at s (and, with a corridor, its twin) must end against solid wall, never in a door."""
        for line in ([s] if not corridor else [s, s + corridor + 1]):
            for k in (line - 1, line, line + 1):
                ends = [(r.x0 - 1, k), (r.x1 + 1, k)] if horizontal else [(k, r.y0 - 1), (k, r.y1 + 1)]
                if not all(self._solid(x, y) for x, y in ends):
                    return False
        return True

    def _wall_line(self, r, horizontal, s):
        lo, hi = (r.x0, r.x1) if horizontal else (r.y0, r.y1)
        for t in range(lo, hi + 1):
            x, y = (t, s) if horizontal else (s, t)
            self.grid[y][x] = WALL
        count = 1 + (1 if hi - lo + 1 >= 12 and self.rng.chance(0.6) else 0)
        starts = []
        for _ in range(count * 6):
            if len(starts) == count:
                break
            d = self.rng.int(lo + 1, hi - DOOR)
            if all(abs(d - o) >= DOOR + 3 for o in starts):
                starts.append(d)
        for d in starts:
            cells = [(d + k, s) if horizontal else (s, d + k) for k in range(DOOR)]
            for x, y in cells:
                self.grid[y][x] = FLOOR
                self.door_cells.add((x, y))
            centre = (d + DOOR / 2.0, s + 0.5) if horizontal else (s + 0.5, d + DOOR / 2.0)
            self.doors.append(Door("y" if horizontal else "x", centre))

    def room_at(self, x, z):
        for r in self.rooms:
            if r.contains(x, z):
                return r
        return None

    def near_door(self, x, y, margin):
        return any(abs(x - dx) <= margin and abs(y - dy) <= margin for dx, dy in self.door_cells)

    def clear(self, x, z, radius=mapcheck.BODY_RADIUS):
        """Whether a body at (x, z) metres keeps `radius` from every wall and crate tile."""
        for ty in range(int(math.floor(z - radius)), int(math.floor(z + radius)) + 1):
            for tx in range(int(math.floor(x - radius)), int(math.floor(x + radius)) + 1):
                if self.wall(tx, ty):
                    dx = max(tx - x, 0.0, x - (tx + 1))
                    dz = max(ty - z, 0.0, z - (ty + 1))
                    if math.hypot(dx, dz) < radius:
                        return False
        return True

    def segment_clear(self, a, b, radius=mapcheck.BODY_RADIUS + 0.1):
        n = max(1, int(math.dist(a, b) / 0.1))
        return all(self.clear(a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n, radius)
                   for k in range(n + 1))


class Enemy:
    def __init__(self, kind, pos, patrol_type, route, facing=None, name=""):
        self.kind, self.pos, self.patrol_type, self.route, self.name = kind, pos, patrol_type, route, name
        if facing is None:
            target = route[0] if route else (pos[0], pos[1] + 1)
            facing = mapcheck.yaw_towards(target[0] - pos[0], target[1] - pos[1])
        self.facing = round(facing, 1) % 360
        self.runs = []

    def path(self):
        """Every point it walks, in order, its own first."""
        if self.patrol_type == "FacingOnly":
            return [self.pos]
        pts = [self.pos] + self.route
        return pts + [self.pos] if self.patrol_type == "Loop" else pts


class Difficulty:
    """What a level of stage s, level l of n asks of the player."""

    def __init__(self, stage, level, count):
        self.stage, self.level, self.boss = stage, level, level == count - 1
        t = stage / 11.0
        self.width = min(36, 20 + 2 * round(6 * t) + (2 if level % 2 else 0))
        self.height = min(40, 30 + round(9 * t) + (1 if level >= 2 else 0))
        self.normals = int(2 + 0.75 * stage + 0.35 * level)
        self.crossings = 0 if stage == 0 else (1 if stage < 4 else (2 if stage < 8 else 3))
        self.sentries = 0 if stage < 3 else 1 + stage // 5
        self.agile = 0.0 if stage < 1 else min(0.1 + 0.03 * stage, 0.3)
        self.clever = 0.0 if stage < 2 else min(0.05 * stage, 0.3)
        self.veteran = 0.0 if stage < 4 else min(0.04 * stage, 0.35)
        self.corridors = 0.5 + 0.04 * stage
        self.runs = 2 if stage < 6 else 3
        self.coins = 6 + stage // 2 + level

    def kind(self, rng):
        roll = rng.random()
        for name, p in (("clever", self.clever), ("agile", self.agile), ("veteran", self.veteran)):
            if roll < p:
                return name
            roll -= p
        return "guard"


class Level:
    """One generated level: its layout, actors and objects, and its Tiled JSON."""

    def __init__(self, rng, diff, kinds):
        self.rng, self.diff, self.kinds = rng, diff, kinds
        self.lay = Layout(rng, diff.width, diff.height, diff.corridors)
        self.enemies, self.coins, self.crates = [], [], []
        self.used = set()  # rooms that already hold a patrol

    # -- placement ------------------------------------------------------------------------------------

    def place_start(self):
        bottom = [r for r in self.lay.rooms if r.y1 == self.diff.height - 2 and not r.corridor]
        if not bottom:
            return False
        room = max(bottom, key=lambda r: (r.w * r.h, -r.x0))
        self.start_room = room
        self.start = (room.x0 + room.w // 2 + 0.5, room.y1 - 0.5)
        return self.lay.clear(*self.start)

    def far_from_start(self, p, margin=6.0):
        return math.dist(p, self.start) >= margin

    def route_ok(self, enemy):
        path = enemy.path()
        if not all(self.lay.clear(*p) and self.far_from_start(p) for p in path):
            return False
        return all(self.lay.segment_clear(a, b) for a, b in zip(path, path[1:]))

    def add(self, enemy, room=None):
        if not self.route_ok(enemy):
            return False
        self.enemies.append(enemy)
        if room is not None:
            self.used.add(id(room))
        return True

    def free_rooms(self, corridor=None, min_size=MIN_ROOM):
        out = []
        for r in self.lay.rooms:
            if r is self.start_room or id(r) in self.used:
                continue
            if corridor is not None and (r.corridor is not None) != corridor:
                continue
            if min(r.w, r.h) >= min_size or (r.corridor and max(r.w, r.h) >= 8):
                out.append(r)
        return self.rng.shuffled(out)

    def corridor_patrol(self, r, kind):
        if r.corridor == "h":
            z = (r.y0 + r.y1 + 1) / 2.0
            a, b = (r.x0 + 1.5, z), (r.x1 - 0.5, z)
        else:
            x = (r.x0 + r.x1 + 1) / 2.0
            a, b = (x, r.y0 + 1.5), (x, r.y1 - 0.5)
        if math.dist(a, b) < 5:
            return False
        if self.rng.chance(0.5):
            a, b = b, a
        return self.add(Enemy(kind, a, "Rewind", [b]), r)

    def room_loop(self, r, kind):
        inset = 1.5
        x0, y0, x1, y1 = r.x0 + inset, r.y0 + inset, r.x1 + 1 - inset, r.y1 + 1 - inset
        if x1 - x0 < 2 or y1 - y0 < 2:
            return False
        corners = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
        k = self.rng.int(0, 3)
        corners = corners[k:] + corners[:k]
        if self.rng.chance(0.5):
            corners = [corners[0]] + corners[1:][::-1]
        return self.add(Enemy(kind, corners[0], "Loop", corners[1:]), r)

    def room_cross(self, r, kinds):
        """Two patrols through the room's middle, one along x and one along z: they cross."""
        if r.w < 7 or r.h < 7:
            return False
        cx, cz = r.centre()
        west, east = (r.x0 + 1.5, cz), (r.x1 - 0.5, cz)
        north, south = (cx, r.y0 + 1.5), (cx, r.y1 - 0.5)
        a = Enemy(kinds[0], west, "Rewind", [east])
        b = Enemy(kinds[1], south, "Rewind", [north])
        if not (self.route_ok(a) and self.route_ok(b)):
            return False
        self.enemies += [a, b]
        self.used.add(id(r))
        return True

    def door_patrol(self, door, kind):
        """Back and forth through a door, from one room into the next."""
        cx, cz = door.centre
        a, b = ((cx - 2.5, cz), (cx + 2.5, cz)) if door.across == "x" else ((cx, cz - 2.5), (cx, cz + 2.5))
        if self.rng.chance(0.5):
            a, b = b, a
        rooms = {id(self.lay.room_at(*a)), id(self.lay.room_at(*b))}
        if id(self.start_room) in rooms:
            return False
        return self.add(Enemy(kind, a, "Rewind", [b]))

    def sentry(self, r):
        """A guard that stands still and turns a little between two look-at points, facing a door of its
        room or along it; kept only when the stealth check still passes with it, so that it can be
        approached from behind and watches no passage the player must take."""
        targets = [d.centre for d in self.lay.doors if r.contains(*d.centre)] + [r.centre()]
        spots = [(x + 0.5, y + 0.5) for x in range(r.x0 + 1, r.x1) for y in range(r.y0 + 1, r.y1)]
        tries = 0
        for p in self.rng.shuffled(spots):
            if tries == 12:
                break
            target = self.rng.choice(targets)
            if math.dist(p, target) < 3 or not self.lay.clear(*p, radius=1.0):
                continue
            tries += 1
            yaw = mapcheck.yaw_towards(target[0] - p[0], target[1] - p[1])
            looks = []
            for turn in (-20, 20):
                dx, dz = mapcheck.yaw_direction(yaw + turn)
                looks.append((round(p[0] + 2 * dx, 2), round(p[1] + 2 * dz, 2)))
            e = Enemy("sentry", p, "FacingOnly", looks, facing=yaw - 20)
            if not self.route_ok(e):
                continue
            self.enemies.append(e)
            if self.stealthy():
                self.used.add(id(r))
                return True
            self.enemies.pop()
        return False

    def place_enemies(self):
        d, rng = self.diff, self.rng
        todo = d.normals
        if d.boss and not self.place_boss():
            return False
        for _ in range(d.crossings):
            if todo < 2:
                break
            for r in self.free_rooms(corridor=False, min_size=7):
                if self.room_cross(r, (d.kind(rng), d.kind(rng))):
                    todo -= 2
                    break
        sentries = min(d.sentries, max(0, todo - 1))
        for _ in range(sentries):
            for r in self.free_rooms():
                if self.sentry(r):
                    todo -= 1
                    break
        plans = ["corridor", "loop", "door", "loop", "corridor"]
        tries = 0
        while todo > 0 and tries < 60:
            tries += 1
            plan = rng.choice(plans)
            kind = d.kind(rng)
            ok = False
            if plan == "corridor":
                ok = any(self.corridor_patrol(r, kind) for r in self.free_rooms(corridor=True)[:1])
            elif plan == "loop":
                ok = any(self.room_loop(r, kind) for r in self.free_rooms(corridor=False)[:1])
            else:
                ok = self.door_patrol(rng.choice(self.lay.doors), kind)
            if ok:
                todo -= 1
        return todo == 0

    def place_boss(self):
        d = self.diff
        # The room farthest from the start, big enough to fight in.
        candidates = [r for r in self.lay.rooms if not r.corridor and r is not self.start_room and min(r.w, r.h) >= 6]
        if not candidates:
            return False
        room = max(candidates, key=lambda r: (math.dist(r.centre(), self.start), r.w * r.h))
        inset = 1.5
        x0, y0, x1, y1 = room.x0 + inset, room.y0 + inset, room.x1 + 1 - inset, room.y1 + 1 - inset
        boss = Enemy(BOSS_KINDS[d.stage], (x0, y0), "Loop", [(x1, y0), (x1, y1), (x0, y1)], name="Boss")
        if not self.add(boss, room):
            return False
        # Where it runs when hit: other rooms, the nearest first.
        others = [r for r in self.lay.rooms if r is not room and r is not self.start_room]
        others.sort(key=lambda r: math.dist(r.centre(), room.centre()))
        for r in others:
            if len(boss.runs) == d.runs:
                break
            route = self.run_route(r)
            if route:
                boss.runs.append(route)
        self.used.add(id(room))
        self.boss_room = room
        return len(boss.runs) == d.runs

    def run_route(self, r):
        if r.corridor == "h":
            z = (r.y0 + r.y1 + 1) / 2.0
            pts = [(r.x0 + 1.5, z), (r.x1 - 0.5, z)]
        elif r.corridor == "v":
            x = (r.x0 + r.x1 + 1) / 2.0
            pts = [(x, r.y0 + 1.5), (x, r.y1 - 0.5)]
        else:
            if min(r.w, r.h) < 5:
                return None
            x0, y0, x1, y1 = r.x0 + 1.5, r.y0 + 1.5, r.x1 - 0.5, r.y1 - 0.5
            pts = [(x0, y0), (x1, y0), (x1, y1)]
        if not all(self.lay.clear(*p) for p in pts):
            return None
        if not all(self.lay.segment_clear(a, b) for a, b in zip(pts, pts[1:])):
            return None
        return pts

    def place_crates(self):
        """Crates in room corners, along walls and, in big rooms, standing free as cover; never beside a
        door, on a patrol line or on the start."""
        rng = self.rng
        paths = [e.path() for e in self.enemies] + [r for e in self.enemies for r in e.runs]
        for r in self.lay.rooms:
            if r.corridor or min(r.w, r.h) < 5:
                continue
            for _ in range(2 + (r.w * r.h) // 25):
                w, h = rng.choice(((1, 1), (2, 1), (1, 2), (2, 2), (1, 1), (3, 1), (1, 3)))
                w, h = min(w, r.w - 4), min(h, r.h - 4)
                where = rng.random()
                if where < 0.45:
                    x = r.x0 if rng.chance(0.5) else r.x1 - w + 1
                    y = rng.int(r.y0, r.y1 - h + 1)
                elif where < 0.8:
                    y = r.y0 if rng.chance(0.5) else r.y1 - h + 1
                    x = rng.int(r.x0, r.x1 - w + 1)
                elif r.w >= 7 and r.h >= 7:
                    x, y = rng.int(r.x0 + 2, r.x1 - 1 - w), rng.int(r.y0 + 2, r.y1 - 1 - h)
                else:
                    continue
                self.try_crate(x, y, w, h, paths)

    def try_crate(self, x, y, w, h, paths):
        lay = self.lay
        cells = [(x + i, y + j) for i in range(w) for j in range(h)]
        if any(lay.wall(cx, cy) or lay.near_door(cx, cy, 2) for cx, cy in cells):
            return False
        # No gap of one tile beside it: such a gap looks passable but is narrower than a body needs.
        for cx, cy in cells:
            for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)):
                mid = (cx + dx // 2, cy + dy // 2)
                if mid not in cells and not lay.wall(*mid) and lay.wall(cx + dx, cy + dy) and (cx + dx, cy + dy) not in cells:
                    return False
        for cx, cy in cells:
            lay.grid[cy][cx] = CRATE
        bad = not lay.clear(*self.start) or any(
            not all(lay.clear(*p) for p in path) or not all(lay.segment_clear(a, b) for a, b in zip(path, path[1:]))
            for path in paths)
        if bad:
            for cx, cy in cells:
                lay.grid[cy][cx] = FLOOR
            return False
        self.crates.append((x, y, w, h))
        return True

    def place_coins(self):
        rng, lay = self.rng, self.lay
        spots = []
        for r in lay.rooms:
            cx, cz = r.centre()
            if r.corridor:
                n = max(r.w, r.h) // 4
                for k in range(n):
                    t = (k + 0.5) / n
                    spots.append((r.x0 + t * r.w, cz) if r.corridor == "h" else (cx, r.y0 + t * r.h))
            else:
                spots += [(r.x0 + 1.5, r.y0 + 1.5), (r.x1 - 0.5, r.y1 - 0.5), (cx + 0.5, cz - 0.5),
                          (r.x1 - 0.5, r.y0 + 1.5), (r.x0 + 1.5, r.y1 - 0.5)]
        for d in lay.doors:
            spots.append(d.centre)
        for p in rng.shuffled(spots):
            if len(self.coins) == self.diff.coins:
                break
            p = (round(p[0], 2), round(p[1], 2))
            if lay.clear(*p, radius=0.5) and math.dist(p, self.start) > 1.5 and \
                    all(math.dist(p, c) > 2 for c in self.coins) and all(math.dist(p, e.pos) > 1 for e in self.enemies):
                self.coins.append(p)

    # -- output ---------------------------------------------------------------------------------------

    def rects(self):
        """The wall and crate tiles merged into rectangles: (kind, (x0, z0, x1, z1)) in metres."""
        grid, w, h = self.lay.grid, self.lay.w, self.lay.h
        taken = [[False] * w for _ in range(h)]
        out = []
        for kind in (WALL, CRATE):
            for y in range(h):
                x = 0
                while x < w:
                    if grid[y][x] != kind or taken[y][x]:
                        x += 1
                        continue
                    x1 = x
                    while x1 + 1 < w and grid[y][x1 + 1] == kind and not taken[y][x1 + 1]:
                        x1 += 1
                    y1 = y
                    while y1 + 1 < h and all(grid[y1 + 1][i] == kind and not taken[y1 + 1][i] for i in range(x, x1 + 1)):
                        y1 += 1
                    for yy in range(y, y1 + 1):
                        for xx in range(x, x1 + 1):
                            taken[yy][xx] = True
                    out.append((kind, (x, y, x1 + 1, y1 + 1)))
                    x = x1 + 1
        return out

    def stealthy(self):
        doc = self.to_tiled("check")
        rec = mapcheck.read_map(doc, self.kinds)
        return not rec.faults and not mapcheck.stealth_faults(rec, self.kinds)

    def to_tiled(self, name):
        ids = iter(range(1, 100000))
        layer_ids = iter(range(1, 1000))

        def px(v):
            return round(v * PPM, 2)

        def obj(cls, x, y, w=0, h=0, point=False, props=None, name="", **extra):
            o = {"height": px(h), "id": next(ids), "name": name, "rotation": 0, "type": cls, "visible": True,
                 "width": px(w), "x": px(x), "y": px(y)}
            if point:
                o["point"] = True
            if props:
                o["properties"] = props
            o.update(extra)
            return dict(sorted(o.items()))

        def prop(pname, ptype, value, enum=None):
            p = {"name": pname, "type": ptype, "value": value}
            if enum:
                p["propertytype"] = enum
            return p

        def layer(lname, objects, color, props=None):
            d = {"color": color, "draworder": "topdown", "id": next(layer_ids), "name": lname, "objects": objects,
                 "opacity": 1, "type": "objectgroup", "visible": True, "x": 0, "y": 0}
            if props:
                d["properties"] = props
            return dict(sorted(d.items()))

        rects = self.rects()
        walls = [obj("wall", x0, z0, x1 - x0, z1 - z0) for kind, (x0, z0, x1, z1) in rects if kind == WALL]
        crates = [obj("crate", x0, z0, x1 - x0, z1 - z0) for kind, (x0, z0, x1, z1) in rects if kind == CRATE]
        player = [obj("player", *self.start, point=True, name="Start")]
        enemies = []
        for k, e in enumerate(self.enemies):
            props = [prop("facing", "float", e.facing), prop("kind", "string", e.kind, "EnemyKind"),
                     prop("patrol", "string", e.patrol_type, "PatrolType")]
            enemies.append(obj("enemy", *e.pos, point=True, props=props, name=e.name or "%s %d" % (e.kind, k + 1)))
        patrols, run_lines, run_groups = [], [], []
        for e, o in zip(self.enemies, enemies):
            if e.route:
                pts = [{"x": px(p[0] - e.pos[0]), "y": px(p[1] - e.pos[1])} for p in [e.pos] + e.route] \
                    if e.patrol_type != "FacingOnly" else \
                    [{"x": px(p[0] - e.route[0][0]), "y": px(p[1] - e.route[0][1])} for p in e.route]
                origin = e.pos if e.patrol_type != "FacingOnly" else e.route[0]
                patrols.append(obj("patrol", *origin, props=[prop("enemy", "object", o["id"])],
                                   name="%s route" % o["name"], polyline=pts))
            for order, route in enumerate(e.runs):
                props = [prop("enemy", "object", o["id"]), prop("order", "int", order)]
                rname = "run %d" % (order + 1)
                if order == 0:  # the first route as a group of points, the others as polylines
                    run_groups.append((rname, props, [obj("", *p, point=True) for p in route]))
                else:
                    pts = [{"x": px(p[0] - route[0][0]), "y": px(p[1] - route[0][1])} for p in route]
                    run_lines.append(obj("run", *route[0], props=props, name=rname, polyline=pts))
        coins = [obj("coin", *c, point=True) for c in self.coins]
        lights = []
        s = self.diff.stage
        for (lname, smooth), rate in zip(LIGHTS, (max(1, 8 - s // 2), 3 + s // 4, 1 + s // 2)):
            lights.append(obj("light", 0.5, 0.5, point=True, name=lname.split("/")[1],
                              props=[prop("enemyVisionSmooth", "float", smooth), prop("light", "string", lname),
                                     prop("rate", "int", rate)]))
        layers = [layer("walls", walls, "#5a5a5a"), layer("crates", crates, "#a0622d"),
                  layer("player", player, "#2ecc40"), layer("enemies", enemies, "#e03030"),
                  layer("patrols", patrols, "#ff9090")]
        if run_groups or run_lines:
            sub = [layer(rname, pts, "#b04fd0", props) for rname, props, pts in run_groups]
            if run_lines:
                sub.append(layer("run routes", run_lines, "#b04fd0"))
            layers.append({"id": next(layer_ids), "layers": sub, "name": "boss runs", "opacity": 1, "type": "group",
                           "visible": True, "x": 0, "y": 0})
        layers += [layer("coins", coins, "#ffd700"), layer("lighting", lights, "#ffffff")]
        return {"compressionlevel": -1, "height": self.diff.height, "infinite": False, "layers": layers,
                "nextlayerid": next(layer_ids), "nextobjectid": next(ids), "orientation": "orthogonal",
                "properties": [{"name": "generator", "type": "string", "value": name}],
                "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": PPM, "tilesets": [],
                "tilewidth": PPM, "type": "map", "version": "1.8", "width": self.diff.width}


def generate(seed, stage, level, count, kinds, name):
    """The first layout drawn from the seed that passes every check, as Tiled JSON."""
    diff = Difficulty(stage, level, count)
    for attempt in range(MAX_ATTEMPTS):
        rng = Rng(seed * 1000003 + stage * 10007 + level * 101 + attempt)
        lv = Level(rng, diff, kinds)
        if not lv.place_start() or not lv.place_enemies():
            continue
        lv.place_crates()
        lv.place_coins()
        note = "tools/levelgen/generate.py --seed %d (stage %d, level %d, attempt %d)" % (seed, stage, level, attempt)
        doc = lv.to_tiled(note)
        rec = mapcheck.read_map(doc, kinds, name)
        if rec.faults or mapcheck.stealth_faults(rec, kinds, name):
            continue
        return doc, lv
    raise SystemExit("%s: no layout passed the checks in %d attempts" % (name, MAX_ATTEMPTS))


def write_project(path, kinds):
    """A Tiled project that lists the enums the maps' properties use."""
    project = {
        "automappingRulesFile": "", "commands": [], "extensionsPath": "extensions", "folders": ["."],
        "propertyTypes": [
            {"id": 1, "name": "EnemyKind", "storageType": "string", "type": "enum", "values": sorted(kinds),
             "valuesAsFlags": False},
            {"id": 2, "name": "PatrolType", "storageType": "string", "type": "enum",
             "values": list(mapcheck.PATROL_TYPES), "valuesAsFlags": False},
            {"id": 3, "name": "EnemyAI", "storageType": "string", "type": "enum",
             "values": ["NORMAL", "AGILE", "CLEVER"], "valuesAsFlags": False},
        ],
    }
    with open(path, "w", encoding="utf-8") as f:
        json.dump(project, f, indent=1)
        f.write("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--out", default=os.path.join(ROOT, "data", "levels"))
    parser.add_argument("--preview", help="also draw each map as a PNG into this folder")
    parser.add_argument("--only", help="write only this level")
    args = parser.parse_args()
    kinds = mapcheck.load_kinds(os.path.join(ROOT, "data", "enemies.json"))
    with open(os.path.join(ROOT, "data", "stages.json"), encoding="utf-8") as f:
        stages = json.load(f)["stages"]
    os.makedirs(args.out, exist_ok=True)
    write_project(os.path.join(args.out, "levels.tiled-project"), kinds)
    if args.preview:
        import preview
        os.makedirs(args.preview, exist_ok=True)
    for s, names in enumerate(stages):
        for l, name in enumerate(names):
            if args.only and name != args.only:
                continue
            doc, lv = generate(args.seed, s, l, len(names), kinds, name)
            path = os.path.join(args.out, name + ".json")
            with open(path, "w", encoding="utf-8") as f:
                json.dump(doc, f, indent=1)
                f.write("\n")
            kinds_used = {}
            for e in lv.enemies:
                kinds_used[e.kind] = kinds_used.get(e.kind, 0) + 1
            print("%s: %dx%d m, %d enemies (%s), %d crates, %d coins" % (
                name, doc["width"], doc["height"], len(lv.enemies),
                ", ".join("%d %s" % (n, k) for k, n in sorted(kinds_used.items())), len(lv.crates), len(lv.coins)))
            if args.preview:
                preview.render_file(path, os.path.join(args.preview, name + ".png"), kinds)


if __name__ == "__main__":
    main()
