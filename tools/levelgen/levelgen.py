#!/usr/bin/env python3
"""Writes the level scenes (content/scenes/<Level>.scene) from the compact maps in maps/.

A map is a text file of sections:

    name: Level02_FirstSlide          the scene name (also the map's file name)
    colors: 0.36 0.22 0.50 / 0.16 0.20 0.46 / 0.20 0.18 0.36
                                      the background's color1 / color2 / cameraColor
    light: 1.0 0.62 0.30              the hearth light's colour (optional)
    floor: wood                       the room floor's texture (optional)
    floortint: 0.9 0.8 0.7            the room floor's colour (optional)
    tiles:                            one row per line, north row first, one character a tile:
      ....                              . floor   * bonus   ^ raised   1-9 pressure plate n
      .*..                              (a space: no tile)
    pieces:                           the same grid: what stands on each tile
      S.aG                              . nothing   S start object   G goal
                                        a letter: the piece of that letter in the legend; a long
                                        piece repeats its letter along a row or a column
    legend:                           one piece a line:
      a stool slide NSEW                LETTER KIND MOVE SIDES [options]
                                        MOVE: slide | fixed | gate (gate: plate=N dir=E dist=1)
                                        SIDES: burn directions from N S E W, '-' for none
                                        options: water (a water barrel), dry (no fire at all),
                                        wait=SECONDS
    decor:                            furniture standing in the room around the board:
      SM_propShelf_1x3 -3 5 0           MESH X Z TURN (degrees about y)

What the level is about, for the level set's table and its test (emberpath-solve --measures):

    chapter: 3                        the chapter the level belongs to
    idea: Park the barrel on the plate.   the thought the player must have (one sentence)
    needs: a w                        legend letters of pieces or gates the level cannot do
                                      without: each (every piece of that letter) held still
                                      must leave the level unwinnable or 3 slides dearer
    retakes: 2                        optional: pieces taken up again (moved, left for another,
                                      moved again) in every fewest-slide solution, at least

A value may end in a note after " #" (not the idea's). Any other header field is an error.

A burnable's `wait=SECONDS` is the time the fire rests on it before it hands the fire on (1 when
not given); the solver times flasks and branches with it.

Raised tiles only lift fixed pieces (a piece slides at one height); they do nothing in play.

Run it from anywhere: `tools/levelgen/levelgen.py` rewrites every level; `--check` only tells
whether the scenes on disk match their maps (both keep the par that scripts/level-table writes
into a scene: the map does not hold it). `levelgen.py MAP... --out DIR` compiles the given maps
into DIR instead.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
MAPS = os.path.join(HERE, "maps")
SCENES = os.path.join(ROOT, "content", "scenes")

# Piece kinds by the name the map uses: template, node name, tiles covered.
KINDS = {
    "stool": ("furniture/stool", "Stool", 1),
    "basket": ("furniture/basket", "Basket", 1),
    "chair": ("furniture/chair", "Chair", 1),
    "side_table": ("furniture/side_table", "Side Table", 1),
    "small_table": ("furniture/small_table", "Small Table", 1),
    "bench": ("furniture/bench", "Bench", 3),
    "long_table": ("furniture/long_table", "Long Table", 3),
    "barrel": ("furniture/barrel", "Barrel", 2),
    "heavy_table": ("furniture/heavy_table", "Heavy Table", 2),
    "water": ("furniture/water_barrel", "Water Barrel", 1),
}
START_TEMPLATE = "start_object"
GOAL_TEMPLATE = "goal"
ALL_SIDES = "NSEW"  # what the furniture templates burn through unless a level says otherwise
TILE_TEMPLATES = {".": "board/floor_tile", "*": "board/bonus_tile", "^": "board/raised_tile"}
PLATE_TEMPLATE = "board/pressure_plate"
SIDE_NAMES = {"N": "forward", "S": "backward", "E": "right", "W": "left"}
DIRECTIONS = {"E": "East", "S": "South", "W": "West", "N": "North"}


# Header fields a map may hold: one-line values, then the sections of lines.
FIELDS = {"name", "colors", "light", "floor", "floortint", "chapter", "idea", "needs", "retakes"}
SECTIONS = {"tiles", "pieces", "legend", "decor"}


class MapError(Exception):
    pass


def field_value(text):
    """A header value without its trailing note (" # ...")."""
    return text.split(" #", 1)[0].strip()


def parse_map(path):
    sections = {}
    current = None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if not line.startswith(" ") and ":" in line:
                key, _, value = line.partition(":")
                key = key.strip()
                if key not in FIELDS | SECTIONS:
                    raise MapError(f"{path}: unknown field {key!r}")
                if key in FIELDS:
                    sections[key] = value.strip()
                    current = None
                elif value.strip():
                    raise MapError(f"{path}: {key}: the lines go below it")
                else:
                    sections[key] = []
                    current = key
                continue
            if current is None:
                raise MapError(f"{path}: a line outside any section: {line!r}")
            sections[current].append(line[2:] if line.startswith("  ") else line.strip())
    return sections


def rgb(text):
    parts = [float(v) for v in text.split()]
    if len(parts) != 3:
        raise MapError(f"a colour needs three numbers: {text!r}")
    return parts


def parse_legend(lines):
    legend = {}
    for line in lines:
        words = line.split()
        if len(words) < 4:
            raise MapError(f"legend line needs LETTER KIND MOVE SIDES: {line!r}")
        letter, kind, move, sides = words[:4]
        if kind not in KINDS:
            raise MapError(f"unknown piece kind {kind!r}")
        if move not in ("slide", "fixed", "gate"):
            raise MapError(f"unknown move {move!r}")
        entry = {"kind": kind, "move": move, "sides": "" if sides == "-" else sides,
                 "water": False, "dry": False, "wait": None, "plate": None, "dir": "E", "dist": 1}
        for opt in words[4:]:
            if opt == "water":
                entry["water"] = True
            elif opt == "dry":
                entry["dry"] = True
            elif opt.startswith("wait="):
                entry["wait"] = float(opt[5:])
            elif opt.startswith("plate="):
                entry["plate"] = opt[6:]
            elif opt.startswith("dir="):
                entry["dir"] = opt[4:]
            elif opt.startswith("dist="):
                entry["dist"] = int(opt[5:])
            else:
                raise MapError(f"unknown option {opt!r}")
        if kind == "water":
            entry["water"] = True
        if move == "gate" and entry["plate"] is None:
            raise MapError(f"gate {letter} needs plate=N")
        legend[letter] = entry
    return legend


def grid(lines, what):
    if not lines:
        raise MapError(f"no {what} grid")
    depth = len(lines)
    cells = {}
    for r, row in enumerate(lines):
        for x, c in enumerate(row):
            cells[(x, depth - 1 - r)] = c
    return cells


def v3(x, y, z):
    return [round(x, 3), round(y, 3), round(z, 3)]


def check_about(m, legend):
    """The fields that say what the level is about: chapter, idea, needs, retakes."""
    name = m["name"]
    if "chapter" in m and not field_value(m["chapter"]).isdigit():
        raise MapError(f"{name}.map: chapter: must be a number, not {m['chapter']!r}")
    if "retakes" in m and not field_value(m["retakes"]).isdigit():
        raise MapError(f"{name}.map: retakes: must be a number, not {m['retakes']!r}")
    for letter in field_value(m.get("needs", "")).split():
        if len(letter) != 1 or letter not in legend:
            raise MapError(f"{name}.map: needs: {letter!r} is not a letter of the legend")


def build_level(m):
    name = m["name"]
    tiles = {k: c for k, c in grid(m["tiles"], "tiles").items() if c != " "}
    pieces = {k: c for k, c in grid(m["pieces"], "pieces").items() if c not in " ."}
    legend = parse_legend(m.get("legend", []))
    check_about(m, legend)
    for cell in pieces:
        if cell not in tiles:
            raise MapError(f"{name}: a piece stands off the board at {cell}")
    height = {cell: (1.0 if c == "^" else 0.0) for cell, c in tiles.items()}
    xs = [x for x, _ in tiles]
    zs = [z for _, z in tiles]
    width, depth = max(xs) - min(xs) + 1, max(zs) - min(zs) + 1
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2

    # Tiles.
    board_children = []
    plates = {}
    for (x, z) in sorted(tiles, key=lambda c: (c[1], c[0])):
        c = tiles[(x, z)]
        node = {"name": f"Tile {x} {z}", "position": v3(x, height[(x, z)], z)}
        if c.isdigit():
            node["template"] = PLATE_TEMPLATE
            plates[c] = f"Board/Tile {x} {z}"
        elif c in TILE_TEMPLATES:
            node["template"] = TILE_TEMPLATES[c]
        else:
            raise MapError(f"{name}: unknown tile {c!r} at {(x, z)}")
        board_children.append(node)

    # Pieces: group the cells of each letter into one piece along a row or a column.
    furniture = []
    counters = {}
    start_node = goal_node = None
    # One-tile kinds may repeat their letter: every such cell is a piece of its own.
    groups = {}
    for cell, c in pieces.items():
        single = c in legend and KINDS[legend[c]["kind"]][2] == 1
        groups.setdefault((c, cell) if single else (c, None), []).append(cell)
    for key in sorted(groups, key=lambda k: min((z, x) for x, z in groups[k])):
        letter, cells = key[0], groups[key]
        if letter in ("S", "G"):
            if len(cells) != 1:
                raise MapError(f"{name}: one {letter} only")
            (x, z), = cells
            y = height[(x, z)] + 1
            if letter == "S":
                start_node = {"name": "Start Object", "template": START_TEMPLATE,
                              "position": v3(x, y, z)}
            else:
                goal_node = {"name": "Goal", "template": GOAL_TEMPLATE, "position": v3(x, y, z)}
            continue
        if letter not in legend:
            raise MapError(f"{name}: piece {letter!r} is not in the legend")
        e = legend[letter]
        template, label, length = KINDS[e["kind"]]
        if len(cells) != length:
            raise MapError(f"{name}: piece {letter!r} ({e['kind']}) covers {length} tiles, not {len(cells)}")
        rows = {z for _, z in cells}
        cols = {x for x, _ in cells}
        if len(rows) == 1:
            cells.sort()
            turn = 0  # parts along +x, part 0 at the west end
        elif len(cols) == 1:
            cells.sort(key=lambda c: c[1])
            turn = -90  # parts along +z, part 0 at the south end
        else:
            raise MapError(f"{name}: piece {letter!r} is neither a row nor a column")
        ends = [c[0] if turn == 0 else c[1] for c in cells]
        if ends != list(range(ends[0], ends[0] + len(ends))):
            raise MapError(f"{name}: piece {letter!r} has a gap")
        heights = {height[c] for c in cells}
        if len(heights) != 1:
            raise MapError(f"{name}: piece {letter!r} stands on tiles of different heights")
        counters[label] = counters.get(label, 0) + 1
        x0, z0 = cells[0]
        node = {"name": f"{label} {counters[label]}", "template": template,
                "position": v3(x0, height[cells[0]] + 1, z0)}
        if turn:
            node["rotation"] = [0, turn, 0]
        node["components"] = [{"kind": "ObjectOnGrid",
                               "myMoveType": "Sliding" if e["move"] == "slide" else "NotMovable"}]
        if e["move"] == "gate":
            if e["plate"] not in plates:
                raise MapError(f"{name}: gate {letter} names plate {e['plate']} that the board lacks")
            node["components"].append({
                "kind": "PressurePlateGate", "myPressurePlate": plates[e["plate"]],
                "myMoveDirection": DIRECTIONS[e["dir"]], "myMoveDistance": e["dist"]})
        # Every part of a template burns through all four sides; a map may close some, or keep
        # the fire off the piece altogether.
        burnable = {}
        if e["dry"]:
            burnable["myIsBurnable"] = False
        elif e["kind"] != "water" and sorted(e["sides"]) != sorted(ALL_SIDES):
            burnable["myBurnDirections"] = {SIDE_NAMES[s]: True for s in e["sides"]}
        if e["wait"] is not None:
            burnable["myTimeToWaitBeforeBurn"] = e["wait"]
        if burnable:
            node["children"] = [{"name": f"Part {k}",
                                 "components": [dict({"kind": "Burnable_Script"}, **burnable)]}
                                for k in range(len(cells))]
        furniture.append(node)
    if start_node is None or goal_node is None:
        raise MapError(f"{name}: a level needs S and G")
    # A moving piece must never reach a raised tile: the slide keeps its height.
    for cell, c in tiles.items():
        if c == "^" and (cell not in pieces or (pieces[cell] not in "SG" and
                                                legend[pieces[cell]]["move"] != "fixed")):
            raise MapError(f"{name}: raised tile {cell} must hold a fixed piece")

    return {"name": name, "board": board_children, "furniture": furniture,
            "start": start_node, "goal": goal_node,
            "center": (cx, cz), "size": (width, depth), "map": m, "plates": plates}


def scene_par(text):
    """The LevelPar component a scene's board carries (written there by scripts/level-table)."""
    def find(nodes):
        for node in nodes:
            for c in node.get("components", []):
                if c.get("kind") == "LevelPar":
                    return c
            found = find(node.get("children", []))
            if found:
                return found
        return None
    try:
        return find(json.loads(text).get("nodes", []))
    except (ValueError, AttributeError):
        return None


def scene_nodes(level, par=None):
    m = level["map"]
    cx, cz = level["center"]
    width, depth = level["size"]
    span = max(width, depth)
    color1, color2, camera_color = [rgb(p) for p in m["colors"].split("/")]
    light = rgb(m["light"]) if "light" in m else [1.0, 0.62, 0.3]
    floor = m.get("floor", "wood")

    # The camera looks north, down at 55 degrees; bigger boards lift it so the whole board shows,
    # up to 6x6. Larger boards get a closer camera that the player pans to reach the edges.
    lift = span if span <= 6 else 4.0
    cam_y = 1.6 + 1.15 * lift
    cam_back = cam_y / math.tan(math.radians(55))
    bounds = [0, 0, 0]
    if span > 6:
        bounds = [max(1.5, width / 2 - 1), 0, max(1.5, depth / 2 - 1)]
    nodes = [
        {"name": "Game Manager", "template": "game_manager",
         "comment": "Lets the level be opened on its own; a manager that came first removes this copy."},
        {"name": "Board",
         "comment": "The tiles; the manager links them in its first-frame step. The Animator "
                    "without a controller lets the runner's height rule stand it on a dead-end tile.",
         "components": [{"kind": "TileManager"}, {"kind": "Animator"}] + ([par] if par else []),
         "children": level["board"]},
        {"name": "Furniture", "comment": "Grid objects stand at tile y + 1.",
         "children": level["furniture"]},
        level["start"],
        level["goal"],
        {"name": "Runner", "template": "runner",
         "position": v3(level["start"]["position"][0], level["start"]["position"][1] + 0.35,
                        level["start"]["position"][2])},
        {"name": "Camera Rig",
         "comment": "The intro tour and the follow camera move the camera; the player pans it within myCameraBounds of the rig. The framing sets how far back the view sits for the view's shape.",
         "position": v3(cx, cam_y, cz - cam_back), "rotation": [55, 0, 0],
         "components": [
             {"kind": "TouchInputHandler", "myPlayerCamera": "Camera Rig/Main Camera",
              "mySwipeThreshold": 1, "myLongPressTime": 1, "myExitCameraModeByReleasing": True,
              "groundZ": 0, "myCameraBounds": bounds, "enabled": False},
             {"kind": "CameraFollowScript", "myLerpMultiplier": 0.7, "myCameraFollowFoV": 45},
             {"kind": "CameraStartPan", "myPanSpeed": 0.3, "myStartDelay": 1, "myGoalDelay": 1},
             {"kind": "BoardFraming"}],
         "children": [{"name": "Main Camera",
                       "components": [{"kind": "Camera", "fieldOfView": 60, "isMain": True}]}]},
        {"name": "Directional Light", "rotation": [50, -30, 0],
         "components": [{"kind": "Light", "type": "Directional", "color": [0.55, 0.6, 0.85, 1],
                         "intensity": 0.6, "castShadows": True}]},
        {"name": "Hearth Light", "comment": "Warm firelight over the board.",
         "position": v3(cx, 3 + span * 0.2, cz),
         "components": [{"kind": "Light", "type": "Point", "color": light + [1],
                         "intensity": 1.4, "range": 6 + span * 1.2}]},
        {"name": "BackgroundPrefab", "template": "background",
         "position": v3(cx, 0, cz + depth / 2 + 6.2),
         "components": [{"kind": "BackgroundColorScript", "color1": color1, "color2": color2,
                         "cameraColor": camera_color}]},
        room(level, floor),
        {"name": "Canvas", "comment": "The level's own UI: the victory text goes here.",
         "components": [{"kind": "UIRoot", "referenceResolution": [1280, 720], "sortOrder": 5}]},
    ]
    return nodes


def room(level, floor):
    cx, cz = level["center"]
    width, depth = level["size"]
    renderer = {"kind": "MeshRenderer", "mesh": "room_floor", "texture": floor}
    if "floortint" in level["map"]:
        renderer["color"] = rgb(level["map"]["floortint"])
    children = [{"name": "Room Floor", "position": v3(cx, 0.25, cz), "components": [renderer]}]
    for i, line in enumerate(level["map"].get("decor", [])):
        words = line.split()
        if len(words) != 4:
            raise MapError(f"decor line needs MESH X Z TURN: {line!r}")
        mesh, x, z, turn = words[0], float(words[1]), float(words[2]), float(words[3])
        children.append({"name": f"Decor {i + 1} {mesh}", "position": v3(x, 0.75, z),
                         "rotation": [0, turn, 0],
                         "components": [{"kind": "MeshRenderer", "mesh": mesh, "texture": "wood"}]})
    return {"name": "Room", "comment": "The room around the board: floor, walls, furniture.",
            "children": children}


def scene_text(level, par=None):
    return json.dumps({"nodes": scene_nodes(level, par)}, indent=2) + "\n"


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    scenes = SCENES
    if "--out" in args:
        i = args.index("--out")
        if i + 1 >= len(args):
            raise MapError("--out needs a folder")
        scenes = args[i + 1]
        del args[i:i + 2]
    unknown = [a for a in args if a.startswith("-")]
    if unknown:
        raise MapError(f"unknown option {unknown[0]!r}")
    maps = args or sorted(os.path.join(MAPS, f) for f in os.listdir(MAPS) if f.endswith(".map"))
    stale = []
    for path in maps:
        f = os.path.basename(path)
        m = parse_map(path)
        if m.get("name") != f[:-4]:
            raise MapError(f"{f}: name: must be {f[:-4]}")
        out = os.path.join(scenes, m["name"] + ".scene")
        old = open(out, encoding="utf-8").read() if os.path.exists(out) else None
        # The par is the solver's, not the map's: the scene keeps the one it has.
        text = scene_text(build_level(m), scene_par(old) if old else None)
        if old != text:
            stale.append(m["name"])
            if not check:
                with open(out, "w", encoding="utf-8") as o:
                    o.write(text)
    if check:
        for s in stale:
            print(f"{s}: the scene does not match its map")
        return 1 if stale else 0
    print(f"{len(maps)} levels written" + (f" ({', '.join(stale)} changed)" if stale else ""))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except MapError as e:
        print(f"error: {e}", file=sys.stderr)
        sys.exit(2)
