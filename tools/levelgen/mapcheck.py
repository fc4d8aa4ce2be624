"""Reads a level map (Tiled JSON) into plain records and checks it with the rules of the game's own map
reader (game/content/LevelMapReader.cpp): the same units, body radius, reachability grid and faults, so
that the generator can throw away a layout the game would refuse. On top of those rules it can tell
whether a stealthy player can win: whether every enemy can be approached, and every coin picked up,
without crossing the cone of an enemy that never walks.

Standard library only. Units: one tile is one metre; map x is world x, map y is world z.
"""
import json
import math
from collections import deque

BODY_RADIUS = 0.4      # the player's and the enemies' bodies, metres
GRID_CELL = 0.25       # side of a reachability cell, metres
REACH = 0.75           # how close the player's centre must come to a coin or a route point
COIN_RADIUS = 0.25
ATTACK_REACH = 1.8     # how close the player must come to strike an enemy
TOUCH_RANGE = 1.0      # an enemy notices a player this close whatever its facing
LOOK_AHEAD = 2.0       # a FacingOnly enemy drawn without a route looks at a point this far ahead
SAME_POINT = 0.1
WALL_HEIGHT = 2.5
CRATE_HEIGHT = 1.2
PATROL_TYPES = ("Rewind", "Loop", "FacingOnly")


def load_kinds(path):
    """The enemy kinds of data/enemies.json: name -> fields with their defaults filled in."""
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    defaults = {"vision_angle": 30.0, "vision_range": 10.0, "revolution": "ENEMY", "AI": "NORMAL", "speed": 1.0}
    return {name: {**defaults, **fields} for name, fields in doc["kinds"].items()}


def yaw_direction(yaw):
    """The floor direction (x, z) of a yaw in degrees: 0 faces +z, 90 faces +x."""
    r = math.radians(yaw)
    return math.sin(r), math.cos(r)


def yaw_towards(dx, dz):
    return math.degrees(math.atan2(dx, dz)) % 360.0


class Block:
    def __init__(self, oid, kind, x0, z0, x1, z1, height):
        self.id, self.kind = oid, kind
        self.x0, self.z0, self.x1, self.z1, self.height = x0, z0, x1, z1, height

    def distance(self, x, z):
        dx = max(self.x0 - x, 0.0, x - self.x1)
        dz = max(self.z0 - z, 0.0, z - self.z1)
        return math.hypot(dx, dz)

    def name(self):
        return "%s %d" % (self.kind, self.id)


class ReachGrid:
    """Cells whose centre lies within a body radius of a block or of the floor's edge are blocked; Flood
    marks the cells the player's centre can reach from a point, four neighbours a step."""

    def __init__(self, width, depth, blocks):
        self.cols = max(1, math.ceil(width / GRID_CELL))
        self.rows = max(1, math.ceil(depth / GRID_CELL))
        self.blocked = bytearray(self.cols * self.rows)
        r = BODY_RADIUS
        self._rect(-1, -1, r, depth + 1)
        self._rect(width - r, -1, width + 1, depth + 1)
        self._rect(-1, -1, width + 1, r)
        self._rect(-1, depth - r, width + 1, depth + 1)
        for b in blocks:
            self._rect(b.x0 - r, b.z0, b.x1 + r, b.z1)
            self._rect(b.x0, b.z0 - r, b.x1, b.z1 + r)
            for cx in (b.x0, b.x1):
                for cz in (b.z0, b.z1):
                    for i, j in self.cells_within(cx, cz, r):
                        self.blocked[j * self.cols + i] = 1
        self.reached = bytearray(self.cols * self.rows)

    @staticmethod
    def _first(a):
        return math.floor(a / GRID_CELL - 0.5) + 1

    @staticmethod
    def _last(b):
        return math.ceil(b / GRID_CELL - 0.5) - 1

    def _rect(self, x0, z0, x1, z1):
        i0, i1 = max(0, self._first(x0)), min(self.cols - 1, self._last(x1))
        j0, j1 = max(0, self._first(z0)), min(self.rows - 1, self._last(z1))
        for j in range(j0, j1 + 1):
            row = j * self.cols
            self.blocked[row + i0:row + i1 + 1] = b"\x01" * max(0, i1 - i0 + 1)

    def cells_within(self, x, z, radius):
        i0, i1 = max(0, self._first(x - radius) - 1), min(self.cols - 1, self._last(x + radius) + 1)
        j0, j1 = max(0, self._first(z - radius) - 1), min(self.rows - 1, self._last(z + radius) + 1)
        for j in range(j0, j1 + 1):
            for i in range(i0, i1 + 1):
                dx, dz = (i + 0.5) * GRID_CELL - x, (j + 0.5) * GRID_CELL - z
                if dx * dx + dz * dz < radius * radius:
                    yield i, j

    def flood(self, x, z, also_blocked=None):
        """Marks what the player reaches from (x, z); `also_blocked` is a set of cell indices to avoid."""
        self.reached = bytearray(self.cols * self.rows)
        si = min(max(int(x / GRID_CELL), 0), self.cols - 1)
        sj = min(max(int(z / GRID_CELL), 0), self.rows - 1)
        start = sj * self.cols + si
        self.reached[start] = 1
        open_cells = deque([start])
        cols, rows, blocked, reached = self.cols, self.rows, self.blocked, self.reached
        avoid = also_blocked or ()
        while open_cells:
            c = open_cells.popleft()
            i, j = c % cols, c // cols
            for n, ok in ((c + 1, i + 1 < cols), (c - 1, i > 0), (c + cols, j + 1 < rows), (c - cols, j > 0)):
                if ok and not blocked[n] and not reached[n] and n not in avoid:
                    reached[n] = 1
                    open_cells.append(n)

    def reaches(self, x, z, within):
        return any(self.reached[j * self.cols + i] for i, j in self.cells_within(x, z, within))


def _text(o, key):
    v = o.get(key)
    return v if isinstance(v, str) else ""


def _shape(o):
    if "gid" in o:
        return "tile"
    if o.get("point") is True:
        return "point"
    if o.get("ellipse") is True:
        return "ellipse"
    for s in ("polygon", "polyline", "text"):
        if s in o:
            return s
    return "rectangle"


def _props(o):
    return {p["name"]: p["value"] for p in o.get("properties", [])}


class LevelRecord:
    """A map as the game reads it, with the faults the game would report."""

    def __init__(self):
        self.width = self.depth = 0.0
        self.blocks, self.enemies, self.coins, self.lights = [], [], [], []
        self.start = None
        self.faults = []


def read_map(doc, kinds, source="map"):
    """The level and its faults, by the game's rules (a subset of its messages, the same decisions)."""
    rec = LevelRecord()
    fault = rec.faults.append
    if doc.get("orientation") != "orthogonal" or doc.get("infinite") or doc.get("tilewidth") != doc.get("tileheight"):
        fault("%s: cannot be played: not an orthogonal finite map of square tiles" % source)
        return rec
    ppm = float(doc["tilewidth"])
    rec.width, rec.depth = float(doc["width"]), float(doc["height"])
    objects, groups = [], []

    def collect(layers):
        for layer in layers:
            if layer.get("type") == "group":
                collect(layer.get("layers", []))
            elif layer.get("type") == "objectgroup":
                run_group = "enemy" in _props(layer)
                if run_group:
                    groups.append((layer, []))
                for o in layer.get("objects", []):
                    (groups[-1][1] if run_group else objects).append(o)
    collect(doc.get("layers", []))

    def pos(o, dx=0.0, dy=0.0):
        return ((o.get("x", 0) + dx) / ppm, (o.get("y", 0) + dy) / ppm)

    def cls(o):
        return _text(o, "type") or _text(o, "class")

    def on_floor(p):
        return 0 <= p[0] <= rec.width and 0 <= p[1] <= rec.depth

    def nearest(p):
        best = None
        for b in rec.blocks:
            d = b.distance(*p)
            if best is None or d < best[1]:
                best = (b, d)
        return best

    def standing(o, what):
        p = pos(o)
        if not on_floor(p):
            return "%s stands outside the map" % what
        n = nearest(p)
        if n and n[1] < BODY_RADIUS:
            return "%s stands %s %s" % (what, "inside" if n[1] == 0 else "too close to", n[0].name())
        return None

    by_id = {o["id"]: o for o in objects}
    for o in objects:
        c = cls(o)
        if c in ("wall", "crate"):
            if _shape(o) != "rectangle" or o.get("rotation", 0) % 360 != 0:
                fault("%s: object %d: a %s must be an unturned rectangle" % (source, o["id"], c))
                continue
            w, h = o.get("width", 0) / ppm, o.get("height", 0) / ppm
            x0, z0 = pos(o)
            if w <= 0 or h <= 0:
                fault("%s: object %d: %s has a zero or negative size" % (source, o["id"], c))
                continue
            if x0 < -0.01 or z0 < -0.01 or x0 + w > rec.width + 0.01 or z0 + h > rec.depth + 0.01:
                fault("%s: object %d: %s extends outside the map" % (source, o["id"], c))
                continue
            height = _props(o).get("height", CRATE_HEIGHT if c == "crate" else WALL_HEIGHT)
            rec.blocks.append(Block(o["id"], c, x0, z0, x0 + w, z0 + h, height))
    for o in objects:
        if cls(o) == "player":
            why = standing(o, "the player start")
            if why or rec.start:
                fault("%s: object %d: %s" % (source, o["id"], why or "a second player start"))
            else:
                rec.start = pos(o)
    for o in objects:
        if cls(o) != "enemy":
            continue
        props = _props(o)
        kind = props.get("kind")
        why = standing(o, "the enemy")
        if kind not in kinds:
            why = 'unknown enemy kind "%s"' % kind
        elif props.get("patrol", "Rewind") not in PATROL_TYPES:
            why = "unknown patrol type"
        elif not -360 <= props.get("facing", 0) <= 360:
            why = 'property "facing" is out of range'
        if why:
            fault("%s: object %d: %s" % (source, o["id"], why))
            continue
        rec.enemies.append({"id": o["id"], "kind": kind, "pos": pos(o), "facing": props.get("facing", 0) % 360.0,
                            "patrol_type": props.get("patrol", "Rewind"), "patrol": [], "runs": [],
                            "name": o.get("name", "")})
    grid = None
    if rec.start:
        grid = ReachGrid(rec.width, rec.depth, rec.blocks)
        grid.flood(*rec.start)
        kept = []
        for e in rec.enemies:
            if grid.reaches(*e["pos"], REACH):
                kept.append(e)
            else:
                fault("%s: object %d: the enemy cannot be reached from the player start" % (source, e["id"]))
        rec.enemies = kept
    enemy_by_id = {e["id"]: e for e in rec.enemies}

    def route_points(points, oid, what):
        for k, p in enumerate(points):
            n = nearest(p)
            if not on_floor(p) or (n and n[1] == 0) or (grid and not grid.reaches(p[0], p[1], REACH)):
                fault("%s: object %d: %s point %d at (%.2f, %.2f) is not a reachable floor point" %
                      (source, oid, what, k + 1, p[0], p[1]))
                return False
        return True

    def tied(props, oid, run):
        what = "run route" if run else "patrol route"
        target = props.get("enemy")
        e = enemy_by_id.get(target)
        if e is None:
            fault("%s: object %d: the %s is not tied to an enemy of the level" % (source, oid, what))
        elif run and kinds[e["kind"]]["revolution"] != "BOSS":
            fault("%s: object %d: the run route is tied to enemy %d, which is not a boss" % (source, oid, target))
            e = None
        return e

    runs = []
    for o in objects:
        c = cls(o)
        if c not in ("patrol", "run"):
            continue
        if _shape(o) != "polyline" or not o["polyline"]:
            fault("%s: object %d: a %s must be a polyline" % (source, o["id"], c))
            continue
        points = [pos(o, p["x"], p["y"]) for p in o["polyline"]]
        e = tied(_props(o), o["id"], c == "run")
        if e is None or not route_points(points, o["id"], c):
            continue
        if c == "patrol":
            if e["patrol"]:
                fault("%s: object %d: enemy %d already follows a patrol route" % (source, o["id"], e["id"]))
                continue
            if math.dist(points[0], e["pos"]) < SAME_POINT:
                points = points[1:]
            e["patrol"] = points
        else:
            runs.append((_props(o).get("order", 0), e, {"id": o["id"], "name": o.get("name", ""), "points": points}))
    for layer, members in groups:
        points = [pos(o) for o in members if _shape(o) == "point" and cls(o) in ("", "run")]
        e = tied(_props(layer), layer["id"], True)
        if e is not None and points and route_points(points, layer["id"], "run"):
            runs.append((_props(layer).get("order", 0), e, {"id": layer["id"], "name": layer.get("name", ""),
                                                            "points": points}))
    for _, e, route in sorted(runs, key=lambda r: r[0]):
        e["runs"].append(route)
    for e in rec.enemies:
        if e["patrol_type"] == "FacingOnly" and not e["patrol"]:
            dx, dz = yaw_direction(e["facing"])
            e["patrol"] = [(e["pos"][0] + dx * LOOK_AHEAD, e["pos"][1] + dz * LOOK_AHEAD)]
    for o in objects:
        c = cls(o)
        if c == "coin":
            p = pos(o)
            n = nearest(p)
            if not on_floor(p) or (n and n[1] < COIN_RADIUS) or (grid and not grid.reaches(p[0], p[1], REACH)):
                fault("%s: object %d: the coin lies inside a block or out of reach" % (source, o["id"]))
            else:
                rec.coins.append({"id": o["id"], "pos": p})
        elif c == "light":
            props = _props(o)
            if not props.get("light") or not 0 <= props.get("enemyVisionSmooth", 0.5) <= 1:
                fault("%s: object %d: a faulty lighting setup" % (source, o["id"]))
            else:
                rec.lights.append(props)
        elif c not in ("wall", "crate", "player", "enemy", "patrol", "run"):
            fault('%s: object %d: unknown class "%s"' % (source, o["id"], c))
    if rec.start is None:
        fault("%s: cannot be played: no player start" % source)
    elif not rec.enemies:
        fault("%s: cannot be played: no enemy left to play against" % source)
    rec.grid = grid
    return rec


def cone_cells(rec, grid, x, z, yaw, angle, reach):
    """Indices of the grid cells an enemy at (x, z) facing `yaw` sees a target's centre in: rays across
    its cone close enough together to miss no cell, each cut at the first block (walls and crates stop
    sight), and everything within its touch range."""
    seen = set()
    half = angle / 2.0
    step_deg = min(2.0, math.degrees(GRID_CELL / max(reach, 1.0)))
    steps = max(1, int(math.ceil(angle / step_deg)))
    cols, rows = grid.cols, grid.rows
    for k in range(steps + 1):
        dx, dz = yaw_direction(yaw - half + angle * k / steps)
        d = 0.0
        while d < reach:
            px, pz = x + dx * d, z + dz * d
            if not (0 <= px < rec.width and 0 <= pz < rec.depth):
                break
            if any(b.x0 <= px <= b.x1 and b.z0 <= pz <= b.z1 for b in rec.blocks_near(px, pz)):
                break
            i, j = int(px / GRID_CELL), int(pz / GRID_CELL)
            if i < cols and j < rows:
                seen.add(j * cols + i)
            d += GRID_CELL * 0.5
    for i, j in grid.cells_within(x, z, TOUCH_RANGE):
        seen.add(j * cols + i)
    return seen


def _index_blocks(rec):
    buckets = {}
    for b in rec.blocks:
        for i in range(int(b.x0) - 1, int(b.x1) + 2):
            for j in range(int(b.z0) - 1, int(b.z1) + 2):
                buckets.setdefault((i, j), []).append(b)
    rec.blocks_near = lambda px, pz: buckets.get((int(px), int(pz)), ())


def watched_cells(rec, kinds):
    """Cells always under a cone: those of enemies that never walk (FacingOnly), over the whole arc they
    turn through between their look-at points."""
    _index_blocks(rec)
    grid = rec.grid
    watched = set()
    for e in rec.enemies:
        if e["patrol_type"] != "FacingOnly":
            continue
        kind = kinds[e["kind"]]
        x, z = e["pos"]
        yaws = [yaw_towards(px - x, pz - z) for px, pz in e["patrol"]]
        lo, hi = _arc(yaws)
        angle = kind["vision_angle"] + (hi - lo)
        watched |= cone_cells(rec, grid, x, z, (lo + hi) / 2.0, angle, kind["vision_range"])
    return watched


def _arc(yaws):
    """The smallest arc [lo, hi] (degrees, hi - lo < 360) holding every yaw."""
    base = yaws[0]
    rel = sorted(((y - base + 180.0) % 360.0) - 180.0 for y in yaws)
    return base + rel[0], base + rel[-1]


def stealth_faults(rec, kinds, source="map"):
    """Why a stealthy player could not win: an enemy that cannot be approached, or a coin that cannot be
    picked up, without stepping into a cone that never moves away; or a player start under a cone."""
    faults = []
    if rec.start is None or rec.grid is None:
        return ["%s: no player start" % source]
    watched = watched_cells(rec, kinds)  # also indexes the blocks for cone_cells
    grid = rec.grid
    sx, sz = rec.start
    start_cell = min(max(int(sz / GRID_CELL), 0), grid.rows - 1) * grid.cols + min(max(int(sx / GRID_CELL), 0), grid.cols - 1)
    if start_cell in watched:
        faults.append("%s: the player start lies under a standing enemy's cone" % source)
    for e in rec.enemies:
        kind = kinds[e["kind"]]
        x, z = e["pos"]
        seen = cone_cells(rec, grid, x, z, e["facing"], kind["vision_angle"], kind["vision_range"] + 1.0)
        if start_cell in seen:
            faults.append("%s: object %d sees the player start" % (source, e["id"]))
    grid.flood(sx, sz, watched)
    for e in rec.enemies:
        if not grid.reaches(e["pos"][0], e["pos"][1], ATTACK_REACH):
            faults.append("%s: object %d cannot be approached out of sight" % (source, e["id"]))
    for c in rec.coins:
        if not grid.reaches(c["pos"][0], c["pos"][1], REACH):
            faults.append("%s: coin %d lies under a standing enemy's cone" % (source, c["id"]))
    grid.flood(sx, sz)
    return faults
