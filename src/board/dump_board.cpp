// State-dump keys of the board: every tile with its links and occupant, every grid object with
// the tiles its parts stand on (and a gate's home flag), every pressure plate's state.
#include "board/object_on_grid.h"
#include "board/object_on_grid_child.h"
#include "board/pressure_plate.h"
#include "board/pressure_plate_gate.h"
#include "board/tile.h"
#include "platform/node.h"
#include "platform/state_dump.h"
#include "platform/world.h"

namespace ember {

namespace {

Value Position(const Node& n) {
    Vec3 p = n.Position();
    return Value::List{p.x, p.y, p.z};
}

// A missing node gives an empty Value, so the key stays in the record and a reader can tell
// "nothing there" from "not dumped".
Value NameOrNull(const Node* n) { return n ? Value(n->name) : Value(); }
Value TileName(const Tile* t) { return t ? Value(t->GetNode().name) : Value(); }

Value DumpTiles(World& w) {
    Value::List tiles;
    for (Tile* t : w.FindBehaviours<Tile>()) {
        Value::Record neighbors;
        // Stops at 4 because that value is Invalid; 0 to 3 are East, South, West and North, so a
        // tile at the edge still lists all four keys.
        for (int d = 0; d < 4; ++d) {
            auto dir = static_cast<NeighborDirection>(d);
            neighbors.emplace_back(NeighborDirectionName(dir), TileName(t->GetNeighborTile(dir)));
        }
        tiles.push_back(Value::Record{
            {"name", t->GetNode().name},
            {"position", Position(t->GetNode())},
            {"neighbors", neighbors},
            {"tileObject", NameOrNull(t->GetTileObject())},
            {"gridObject", NameOrNull(t->GetTileObjectParent())},
            {"isBonus", t->GetIsBonusTile()},
        });
    }
    return tiles;
}

Value DumpGridObjects(World& w) {
    Value::List objects;
    for (ObjectOnGrid* o : w.FindBehaviours<ObjectOnGrid>()) {
        Value::List parts;
        // Looks the parts up under the node instead of using the object's own myChildren, which
        // stays empty until its FirstFrame has run.
        for (auto* part : o->GetNode().GetBehavioursInChildren<ObjectOnGridChild>())
            parts.push_back(Value::Record{{"name", part->GetNode().name},
                                          {"tile", TileName(part->myTile.Get())}});
        Value::Record record{
            {"name", o->GetNode().name},
            {"position", Position(o->GetNode())},
            {"isAnimating", o->myIsAnimating},
            {"isBumping", o->GetIsBumping()},
            {"parts", parts},
        };
        // The key is added just for objects that carry a gate on the same node; other records go
        // without it.
        if (auto* gate = o->GetNode().GetBehaviour<PressurePlateGate>())
            record.emplace_back("gateIsHome", gate->myIsHome);
        objects.push_back(std::move(record));
    }
    return objects;
}

Value DumpPlates(World& w) {
    Value::List plates;
    // Writes the current sample alone; myLastFramePressed, which a board snapshot does keep, is
    // left out.
    for (PressurePlate* p : w.FindBehaviours<PressurePlate>())
        plates.push_back(Value::Record{{"name", p->GetNode().name}, {"isPressed", p->myIsPressed}});
    return plates;
}

// These objects are built during static initialization, before main runs, and hand over a section
// name with the function that fills it. Nothing calls the dump functions by name, so removing a
// registrar drops its section without a compile error.
DumpSectionRegistrar tilesSection("tiles", DumpTiles);
DumpSectionRegistrar gridObjectsSection("gridObjects", DumpGridObjects);
DumpSectionRegistrar platesSection("plates", DumpPlates);

}  // namespace

}  // namespace ember
