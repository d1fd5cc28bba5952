/*
 * Computes anchors, size, scale and position for the child rectangles afresh on each call, keeping
 * nothing from the last one. It first settles the column count and cell scale, then the vertical
 * offset, then places the cells. Positions are measured from the top centre of the parent, so x
 * runs both ways from the middle and y goes negative downwards.
 */
#include "platform/ui_grid_layout.h"

#include <algorithm>
#include <vector>

#include "platform/node.h"
#include "platform/ui.h"

namespace ember {

void UIGridLayout::Arrange() {
    std::vector<UIRect*> cells;
    Node& self = GetNode();
    for (int i = 0; i < self.ChildCount(); ++i) {
        Node* c = self.Child(i);
        if (!c->ActiveSelf() || c->IsDestroyPending()) continue;
        if (auto* r = c->GetBehaviour<UIRect>()) cells.push_back(r);
    }
    int count = static_cast<int>(cells.size());
    int cols = std::max(1, columns);
    float cellScale = 1;
    auto* rect = self.GetBehaviour<UIRect>();
    ScreenRect area = rect && (fitCells || centerVertically) ? rect->ScreenRectangle() : ScreenRect{};
    float unit = rect ? rect->EffectiveScale() : 1;
    // Dividing by the effective scale turns screen pixels into the reference units of cellSize and
    // spacing.
    float width = area.w / unit, height = area.h / unit;
    if (fitCells && count > 0) {
        float best = -1;
        // Counts down and needs a clear gain, so a tie keeps more columns. Six 100x100 cells with
        // spacing 10 in 220x330: 3 columns give 220/320 = 0.69, 2 columns give 1, so 2 wins.
        for (int c = std::max(1, columns); c >= 1; --c) {
            int rows = (count + c - 1) / c;
            float needW = static_cast<float>(c) * cellSize.x + static_cast<float>(c - 1) * spacing.x;
            float needH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
            float s = std::min({1.0f, needW > 0 ? width / needW : 1.0f, needH > 0 ? height / needH : 1.0f});
            if (s > best + 1e-4f) {
                best = s;
                cols = c;
            }
        }
        cellScale = std::max(best, 0.05f);
    }
    Vec2 pitch{(cellSize.x + spacing.x) * cellScale, (cellSize.y + spacing.y) * cellScale};
    float top = 0;
    if (centerVertically && count > 0) {
        int rows = (count + cols - 1) / cols;
        // The last row has no gap below it, so one spacing comes off. A block taller than the
        // rectangle stays at the top.
        float block = static_cast<float>(rows) * pitch.y - spacing.y * cellScale;
        top = -std::max(0.0f, (height - block) / 2);
    }
    for (int i = 0; i < count; ++i) {
        int row = i / cols, col = i % cols;
        int inRow = std::min(cols, count - row * cols);
        float rowWidth = static_cast<float>(inRow) * pitch.x - spacing.x * cellScale;
        float fullWidth = static_cast<float>(cols) * pitch.x - spacing.x * cellScale;
        // Five such cells in 3 columns leave 2 in the last row: widths 210 against 320, so left is
        // -160 + 55 = -105 and the centres fall at -55 and 55.
        float left = -fullWidth / 2 + (centerRows ? (fullWidth - rowWidth) / 2 : 0);
        UIRect* r = cells[i];
        r->anchorMin = r->anchorMax = {0.5f, 1};
        r->pivot = {0.5f, 1};
        // The size stays unscaled because scale shrinks the cell together with its content.
        r->sizeDelta = cellSize;
        r->scale = cellScale;
        r->anchoredPosition = {left + static_cast<float>(col) * pitch.x + cellSize.x * cellScale / 2,
                               top - static_cast<float>(row) * pitch.y};
    }
}

void UIGridLayout::Describe(Kind<UIGridLayout>& k) {
    k.Field("cellSize", &UIGridLayout::cellSize);
    k.Field("spacing", &UIGridLayout::spacing);
    k.Field("columns", &UIGridLayout::columns, FieldRange{1, 64});
    k.Field("centerRows", &UIGridLayout::centerRows);
    k.Field("fitCells", &UIGridLayout::fitCells);
    k.Field("centerVertically", &UIGridLayout::centerVertically);
}
EMBER_REGISTER_KIND(UIGridLayout);

}  // namespace ember
