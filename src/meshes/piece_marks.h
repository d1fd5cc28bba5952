// Marks that show a piece's fire rules on the board: on each side of a part's tile, a flame
// arrow where the part passes the fire on or an iron bar where it does not, and, for a piece
// that never burns, iron corner brackets on its tiles and its own mesh in ash grey. Built in code
// on first use, like every mesh, so any level or room can ask for any combination.
#pragma once

#include <array>
#include <string>

#include "platform/math.h"

namespace ember::meshes {

enum class SideMark : char { None = '-', Open = 'o', Closed = 'x' };

// The sides of a tile in board order: North (+z), East (+x), South (-z), West (-x).
using TileSides = std::array<SideMark, 4>;

// The mesh of the marks around one tile, lying on its top face (a part's node stands half a unit
// above it) and facing the board's own directions; empty when every side is None.
std::string SideMarksMesh(const TileSides& aSides);

// Iron brackets on the four corners of a tile that holds a part that never burns.
inline constexpr const char* kDryPartMesh = "dry_part_brackets";

// The same mesh in ash grey: what a piece that never burns looks like. Asked again with its own
// answer, it gives that answer back; `BurnableMesh` undoes it.
std::string DryMesh(const std::string& aMesh);
std::string BurnableMesh(const std::string& aMesh);

// The colours of the marks, for whoever needs to tell them apart.
inline const Rgba kOpenSideColour{1.0f, 0.52f, 0.08f};
inline const Rgba kClosedSideColour{0.09f, 0.09f, 0.11f};

}  // namespace ember::meshes
