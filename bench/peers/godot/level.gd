# One of our Tiled level maps played by Godot 3, doing per frame the work our level frame does: every
# enemy walks its patrol on the navigation mesh (waiting and looking around at each point), checks the
# way ahead, casts its vision fan (the same rays, range and height as ours) into a vertex array, and
# tests sight of the player, who stands hidden at the start so that the tests run every frame and
# never find it. Walls and crates are static body nodes; the moving bodies are physics-server bodies set
# once a frame, and all rays go through the direct space state.
#
#   godot3-server --path bench/peers/godot --fixed-fps 60 -- --map=MAP.json --kinds=data/enemies.json
#       [--frames=N]      after a warm-up of 120 frames, time N frames and print "frame_us <mean>"
#       [--first-frame]   quit at the first level frame (for the start-up time)
extends Spatial

const PIXELS_PER_METRE = 32.0
const BODY_RADIUS = 0.4
const BODY_HEIGHT = 2.0
const CONE_HEIGHT = 0.1
const PRECISION = 60
const TOUCH_RANGE = 1.0
const FRONT_CHECK = 0.6
const ARRIVED = 0.1
const WARM_UP_FRAMES = 120

const WALL_LAYER = 1
const PLAYER_LAYER = 2
const ENEMY_LAYER = 4

const KIND_DEFAULTS = {
	"speed": 1.0, "rotate_speed": 120.0, "vision_angle": 30.0, "vision_range": 10.0,
	"vision_height": 1.0, "idleTimer": 2.0, "idleRotateAngle": 180.0, "idleRotateSpeed": 30.0,
}


class Guard:
	var body: RID
	var position: Vector3
	var yaw := 0.0  # degrees: 0 faces +z, 90 faces +x
	var speed := 1.0
	var rotate_speed := 120.0
	var vision_range := 10.0
	var vision_height := 1.0
	var half_angle := 15.0
	var idle_time := 2.0
	var look_angle := 180.0
	var look_cycle := 30.0
	var rewind := false  # walks its points forth and back instead of round
	var points := PoolVector3Array()  # its own position first
	var target := 0
	var backwards := false
	var path := PoolVector3Array()
	var path_step := 0
	var waiting := false
	var wait_timer := 0.0
	var look_from := 0.0
	var directions := PoolVector3Array()  # the fan's local unit rays
	var cone := PoolVector3Array()  # apex, then one vertex per ray


var frames_to_time := 0
var first_frame_only := false
var frame := 0
var timer_start := 0

var navigation := Navigation.new()
var space_state: PhysicsDirectSpaceState
var guards := []
var player_body: RID
var player_position := Vector3()
var no_exclusions := []


func _ready():
	var map_path := ""
	var kinds_path := ""
	for arg in OS.get_cmdline_args():
		if arg.begins_with("--map="):
			map_path = arg.substr(6)
		elif arg.begins_with("--kinds="):
			kinds_path = arg.substr(8)
		elif arg.begins_with("--frames="):
			frames_to_time = int(arg.substr(9))
		elif arg == "--first-frame":
			first_frame_only = true
	if map_path == "" or kinds_path == "":
		printerr("usage: -- --map=MAP.json --kinds=enemies.json [--frames=N] [--first-frame]")
		get_tree().quit(2)
		return
	var kinds = read_json(kinds_path)["kinds"]
	var level = read_json(map_path)
	add_child(navigation)
	build(level, kinds)


func read_json(path: String):
	var file := File.new()
	if file.open(path, File.READ) != OK:
		printerr("cannot read ", path)
		get_tree().quit(1)
		return {}
	var parsed := JSON.parse(file.get_as_text())
	file.close()
	return parsed.result


func metres(pixels) -> float:
	return float(pixels) / PIXELS_PER_METRE


func property(object: Dictionary, name: String, default):
	for p in object.get("properties", []):
		if p["name"] == name:
			return p["value"]
	return default


func objects_of(layers: Array, into: Array):
	for layer in layers:
		if layer["type"] == "objectgroup":
			for o in layer["objects"]:
				into.append(o)
		elif layer["type"] == "group":
			objects_of(layer["layers"], into)


func build(level: Dictionary, kinds: Dictionary):
	var width := float(level["width"])
	var depth := float(level["height"])
	var objects := []
	objects_of(level["layers"], objects)
	var geometry := Spatial.new()
	navigation.add_child(geometry)
	var enemies := {}
	var routes := []
	var blocks := []
	for o in objects:
		var type: String = o.get("class", o.get("type", ""))
		var at := Vector3(metres(o["x"]), 0, metres(o["y"]))
		if type == "wall" or type == "crate":
			var height := float(property(o, "height", 2.5 if type == "wall" else 1.2))
			var size := Vector3(metres(o["width"]), height, metres(o["height"]))
			add_box(geometry, at + Vector3(size.x / 2, height / 2, size.z / 2), size)
			blocks.append(Rect2(at.x, at.z, size.x, size.z))
		elif type == "player":
			player_position = at
		elif type == "enemy":
			enemies[int(o["id"])] = o
		elif type == "patrol":
			routes.append(o)

	var instance := NavigationMeshInstance.new()
	instance.navmesh = walkable_mesh(width, depth, blocks)
	navigation.add_child(instance)

	var space := get_world().space
	player_body = add_body(space, PLAYER_LAYER, Transform(Basis(), player_position))
	var route_of := {}
	for r in routes:
		route_of[int(property(r, "enemy", 0))] = r
	for id in enemies:
		guards.append(make_guard(enemies[id], route_of.get(id), kinds, space))


# Godot 3.2 bakes navigation meshes in its editor only, so the mesh is made here: the floor cut by every
# edge of every block grown by the body radius, the cells clear of all grown blocks becoming polygons.
# Neighbouring cells share whole edges, which is what Godot's navigation joins polygons by.
func walkable_mesh(width: float, depth: float, blocks: Array) -> NavigationMesh:
	var x_edges := {0.0: true, width: true}
	var z_edges := {0.0: true, depth: true}
	var grown := []
	for b in blocks:
		var g: Rect2 = b.grow(BODY_RADIUS)
		grown.append(g)
		x_edges[clamp(g.position.x, 0, width)] = true
		x_edges[clamp(g.end.x, 0, width)] = true
		z_edges[clamp(g.position.y, 0, depth)] = true
		z_edges[clamp(g.end.y, 0, depth)] = true
	var xs := x_edges.keys()
	var zs := z_edges.keys()
	xs.sort()
	zs.sort()
	var nx: int = xs.size()
	var blocked := PoolByteArray()
	blocked.resize(nx * zs.size())
	for i in blocked.size():
		blocked[i] = 0
	for g in grown:
		for j in range(zs.bsearch(g.position.y), zs.bsearch(g.end.y)):
			for i in range(xs.bsearch(g.position.x), xs.bsearch(g.end.x)):
				blocked[j * nx + i] = 1
	var vertices := PoolVector3Array()
	for z in zs:
		for x in xs:
			vertices.append(Vector3(x, 0, z))
	var mesh := NavigationMesh.new()
	mesh.vertices = vertices
	for j in zs.size() - 1:
		for i in nx - 1:
			if blocked[j * nx + i] == 0:
				var corner: int = j * nx + i
				mesh.add_polygon(PoolIntArray([corner, corner + nx, corner + nx + 1, corner + 1]))
	return mesh


func add_box(parent: Node, center: Vector3, size: Vector3):
	var box := BoxShape.new()
	box.extents = size / 2
	var shape := CollisionShape.new()
	shape.shape = box
	var body := StaticBody.new()
	body.collision_layer = WALL_LAYER
	body.collision_mask = 0
	body.translation = center
	body.add_child(shape)
	parent.add_child(body)


func add_body(space: RID, layer: int, at: Transform) -> RID:
	var capsule := PhysicsServer.shape_create(PhysicsServer.SHAPE_CAPSULE)
	PhysicsServer.shape_set_data(capsule, {"radius": BODY_RADIUS, "height": BODY_HEIGHT - 2 * BODY_RADIUS})
	var body := PhysicsServer.body_create(PhysicsServer.BODY_MODE_KINEMATIC)
	# Godot's capsule lies along z: stand it up, its feet on the floor.
	var upright := Transform(Basis(Vector3.RIGHT, PI / 2), Vector3(0, BODY_HEIGHT / 2, 0))
	PhysicsServer.body_add_shape(body, capsule, upright)
	PhysicsServer.body_set_collision_layer(body, layer)
	PhysicsServer.body_set_collision_mask(body, 0)
	PhysicsServer.body_set_space(body, space)
	PhysicsServer.body_set_state(body, PhysicsServer.BODY_STATE_TRANSFORM, at)
	return body


func kind_value(kind: Dictionary, name: String) -> float:
	return float(kind.get(name, KIND_DEFAULTS[name]))


func make_guard(o: Dictionary, route, kinds: Dictionary, space: RID) -> Guard:
	var kind: Dictionary = kinds[property(o, "kind", "guard")]
	var g := Guard.new()
	g.position = Vector3(metres(o["x"]), 0, metres(o["y"]))
	g.yaw = float(property(o, "facing", 0.0))
	g.speed = kind_value(kind, "speed")
	g.rotate_speed = kind_value(kind, "rotate_speed")
	g.vision_range = kind_value(kind, "vision_range")
	g.vision_height = kind_value(kind, "vision_height")
	g.half_angle = kind_value(kind, "vision_angle") / 2
	g.idle_time = kind_value(kind, "idleTimer")
	g.look_angle = kind_value(kind, "idleRotateAngle")
	g.look_cycle = kind_value(kind, "idleRotateSpeed")
	g.rewind = property(o, "patrol", "Rewind") != "Loop"
	# Pool arrays are values: each is filled here, then handed over.
	var points := PoolVector3Array([g.position])
	if route != null:
		var origin := Vector3(metres(route["x"]), 0, metres(route["y"]))
		for p in route["polyline"]:
			var point := origin + Vector3(metres(p["x"]), 0, metres(p["y"]))
			if point.distance_to(g.position) > ARRIVED:
				points.append(point)
	g.points = points
	g.directions = fan(kind_value(kind, "vision_angle"))
	var cone := PoolVector3Array()
	cone.resize(g.directions.size() + 1)
	g.cone = cone
	g.body = add_body(space, ENEMY_LAYER, Transform(Basis(Vector3.UP, deg2rad(g.yaw)), g.position))
	if g.points.size() > 1:
		g.target = 1
		g.path = navigation.get_simple_path(g.position, g.points[1])
	else:
		g.waiting = true
	return g


# The same rays as our cone: c = angle / 2 rounded (halves to even), steps of angle / precision clamped
# to [0.01, c], from -c while at most c.
func fan(angle: float) -> PoolVector3Array:
	var half := angle / 2
	var c := round(half)
	if abs(half - floor(half) - 0.5) < 1e-6 and int(c) % 2 == 1:
		c -= 1
	var s := clamp(angle / PRECISION, 0.01, max(c, 0.01))
	var directions := PoolVector3Array()
	var d := -c
	while d <= c + 1e-6:
		var a := deg2rad(d + 90)
		directions.append(Vector3(cos(a), 0, sin(a)))
		d += s
	return directions


func _physics_process(delta: float):
	if frame == 0:
		space_state = get_world().direct_space_state
		print("first level frame ", guards.size(), " guards")
		if first_frame_only:
			get_tree().quit()
			return
	for g in guards:
		patrol(g, delta)
		cast_cone(g)
		sight_test(g)
	frame += 1
	if frame == WARM_UP_FRAMES:
		timer_start = OS.get_ticks_usec()
	elif frames_to_time > 0 and frame == WARM_UP_FRAMES + frames_to_time:
		print("frame_us %.2f" % (float(OS.get_ticks_usec() - timer_start) / frames_to_time))
		get_tree().quit()


func patrol(g: Guard, delta: float):
	if g.waiting:
		g.wait_timer += delta
		look_around(g)
		if g.wait_timer > g.idle_time and g.points.size() > 1:
			g.waiting = false
			g.yaw = g.look_from
			next_point(g)
	else:
		walk(g, delta)
	PhysicsServer.body_set_state(g.body, PhysicsServer.BODY_STATE_TRANSFORM,
			Transform(Basis(Vector3.UP, deg2rad(g.yaw)), g.position))


func walk(g: Guard, delta: float):
	if g.path_step >= g.path.size():
		arrive(g)
		return
	var to: Vector3 = g.path[g.path_step] - g.position
	to.y = 0
	var length := to.length()
	if length < ARRIVED:
		g.path_step += 1
		return
	var heading := rad2deg(atan2(to.x, to.z))
	var turn := wrapf(heading - g.yaw, -180, 180)
	var most := g.rotate_speed * delta
	g.yaw = wrapf(g.yaw + clamp(turn, -most, most), 0, 360)
	var ahead := g.position + Vector3(0, 1, 0)
	var blocked := space_state.intersect_ray(ahead, ahead + to / length * FRONT_CHECK, no_exclusions, WALL_LAYER)
	if not blocked.empty():
		next_point(g)
		return
	g.position += to / length * min(g.speed * delta, length)


func arrive(g: Guard):
	g.waiting = true
	g.wait_timer = 0
	g.look_from = g.yaw


func next_point(g: Guard):
	var count := g.points.size()
	if g.rewind:
		if g.target == 0 or g.target == count - 1:
			g.backwards = not g.backwards
		g.target += -1 if g.backwards else 1
	else:
		g.target = (g.target + 1) % count
	g.path = navigation.get_simple_path(g.position, g.points[g.target])
	g.path_step = 0


# A quarter of the cycle to one side, half across, a quarter back.
func look_around(g: Guard):
	var t := fmod(g.wait_timer, g.look_cycle) / g.look_cycle
	var half := g.look_angle / 2
	var offset: float
	if t < 0.25:
		offset = half * t / 0.25
	elif t < 0.75:
		offset = half - 2 * half * (t - 0.25) / 0.5
	else:
		offset = -half + half * (t - 0.75) / 0.25
	g.yaw = g.look_from + offset


func cast_cone(g: Guard):
	var apex := g.position + Vector3(0, CONE_HEIGHT, 0)
	var turn := Basis(Vector3.UP, deg2rad(g.yaw))
	# Held alone while written, so that the pool array is changed in place rather than copied.
	var cone := g.cone
	g.cone = PoolVector3Array()
	var directions := g.directions
	var reach := g.vision_range
	for k in directions.size():
		var local: Vector3 = directions[k]
		var hit := space_state.intersect_ray(apex, apex + turn.xform(local) * reach, no_exclusions, WALL_LAYER)
		if hit.empty():
			cone[k + 1] = local * reach
		else:
			cone[k + 1] = local * apex.distance_to(hit["position"])
	g.cone = cone


func sight_test(g: Guard) -> bool:
	var apex := g.position + Vector3(0, CONE_HEIGHT, 0)
	var d := player_position - apex
	var f := Vector3(d.x, 0, d.z)
	var flat := f.length()
	var forward := Basis(Vector3.UP, deg2rad(g.yaw)).z
	var in_cone := rad2deg(forward.angle_to(f)) < g.half_angle and flat < g.vision_range and d.y < g.vision_height
	if not (in_cone or d.length() < TOUCH_RANGE):
		return false
	if flat < 1e-6:
		return true
	var hit := space_state.intersect_ray(apex, apex + f, no_exclusions, WALL_LAYER | PLAYER_LAYER)
	return hit.empty() or hit["rid"] == player_body
