#!/usr/bin/env python3
"""Writes every level's par (its fewest slides, from the level table in docs/levels.md) into the
level's scene, as a LevelPar component on the node that carries the TileManager."""
import json
import pathlib
import sys


def read_table(path):
    """The "Fewest slides" column of the table that has one (docs/levels.md holds others)."""
    par = {}
    column = None
    for line in pathlib.Path(path).read_text().splitlines():
        if not line.startswith("|"):
            column = None
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if column is None:
            column = cells.index("Fewest slides") if "Fewest slides" in cells else -1
        elif column >= 0 and len(cells) > column and cells[column].isdigit():
            par[cells[0]] = int(cells[column])
    return par


def board_node(nodes):
    for node in nodes:
        if any(c.get("kind") == "TileManager" for c in node.get("components", [])):
            return node
        found = board_node(node.get("children", []))
        if found:
            return found
    return None


def main():
    table, scenes = sys.argv[1], pathlib.Path(sys.argv[2])
    for level, fewest in read_table(table).items():
        path = scenes / (level + ".scene")
        scene = json.loads(path.read_text())
        board = board_node(scene["nodes"])
        if board is None:
            sys.exit(f"{path}: no node with a TileManager to carry the par")
        comps = [c for c in board["components"] if c.get("kind") != "LevelPar"]
        comps.append({"kind": "LevelPar", "myPar": fewest})
        board["components"] = comps
        path.write_text(json.dumps(scene, indent=2) + "\n")


if __name__ == "__main__":
    main()
