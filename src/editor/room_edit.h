// The editor's edits of a room: a tool applied to a cell, the board's size, the name; every
// change is undoable and redoable, and any change forgets the proof (the par goes back to 0).
#pragma once

#include <string>
#include <vector>

#include "rooms/room.h"

namespace ember {

enum class EditTool { Floor, Hole, Flask, Raised, Plate, Start, Goal, Piece, Turn, Slides, Sides, Gate, Erase };
constexpr int kEditToolCount = 13;
const char* EditToolLabel(EditTool tool);

class RoomEdit {
public:
    RoomEdit() : RoomEdit(rooms::BlankRoom(5, 5)) {}
    explicit RoomEdit(rooms::Room room);

    const rooms::Room& Room() const { return room_; }
    rooms::PieceKind pieceKind = rooms::PieceKind::Stool;  // what the Piece tool lays

    // Applies the tool to the cell; what it did or why it could not, in the player's words.
    std::string Apply(EditTool tool, rooms::Cell cell);
    std::string Resize(int width, int depth);
    void Rename(const std::string& name);
    // The proof's result: only the room as proven carries its par.
    void SetPar(int par);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    bool Undo();
    bool Redo();

private:
    // Keeps `next` as the room, the current one on the undo stack; a change unmakes the proof.
    void Commit(rooms::Room next);
    bool StepBack(std::vector<rooms::Room>& from, std::vector<rooms::Room>& to);
    bool Free(const rooms::Room& r, rooms::Cell c, int ignorePiece) const;
    bool Fits(const rooms::Room& r, const rooms::RoomPiece& p, int ignorePiece) const;

    rooms::Room room_;
    std::vector<rooms::Room> undo_, redo_;
};

// The fire sides a part passes through, as the Sides tool steps through them.
uint8_t NextSides(const rooms::PartFire& f, bool& dry);

}  // namespace ember
