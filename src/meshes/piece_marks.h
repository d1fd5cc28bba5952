// Marks that show a piece's fire rules on the board: on each side of a part's tile, a flame
// arrow where the part passes the fire on or an iron bar where it does not; in its middle, a
// pale blue hourglass where the fire rests longer than on an ordinary part; and, for a piece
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

// A slow part's hourglass carries one notch per second the fire rests on it, from two up to this.
inline constexpr int kMaxSlowSeconds = 5;

// What one part shows: its sides and, for a slow part, the whole seconds the fire rests on it
// (2 to kMaxSlowSeconds; 0 for an ordinary part, which gets no hourglass).
struct PartMarks {
    TileSides sides{SideMark::None, SideMark::None, SideMark::None, SideMark::None};
    int slowSeconds = 0;
    bool operator==(const PartMarks&) const = default;
};

// The mesh of one part's marks, lying in its node's plane and facing the board's own
// directions; empty when the part shows nothing.
std::string PartMarksMesh(const PartMarks& aMarks);

// Iron brackets on the four corners of a tile that holds a part that never burns.
inline constexpr const char* kDryPartMesh = "dry_part_brackets";

// The same mesh in ash grey: what a piece that never burns looks like. Asked again with its own
// answer, it gives that answer back; `BurnableMesh` undoes it.
std::string DryMesh(const std::string& aMesh);
std::string BurnableMesh(const std::string& aMesh);

// What ties a gate to its plate, drawn white on a dark rim for the renderer's colour to tint,
// one colour a plate: a frame round the plate's iron, lying on the tile's top (local y 0); a
// badge in the middle of each of the gate's parts, its chevron pointing (+z, turned with its
// node) the way the gate steps when the plate goes down; and chevrons on the floor of each tile
// the gate steps onto.
inline constexpr const char* kPlateFrameMesh = "plate_frame";
inline constexpr const char* kGateBadgeMesh = "gate_badge";
inline constexpr const char* kGateWayMesh = "gate_way";
inline const Rgba kGateMarkColour{1, 1, 1};

// The colours of the marks, for whoever needs to tell them apart.
inline const Rgba kOpenSideColour{1.0f, 0.52f, 0.08f};
inline const Rgba kClosedSideColour{0.09f, 0.09f, 0.11f};
// Cool against the warm woods and the flame arrows: the hourglass and, paler, its notches.
inline const Rgba kSlowColour{0.32f, 0.66f, 1.0f};
inline const Rgba kSlowNotchColour{0.82f, 0.93f, 1.0f};

}  // namespace ember::meshes
