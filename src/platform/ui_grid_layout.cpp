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
    int cols = std::max(1, columns);
    int count = static_cast<int>(cells.size());
    for (int i = 0; i < count; ++i) {
        int row = i / cols, col = i % cols;
        int inRow = std::min(cols, count - row * cols);
        float rowWidth = static_cast<float>(inRow) * cellSize.x + static_cast<float>(inRow - 1) * spacing.x;
        float fullWidth = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
        float left = -fullWidth / 2 + (centerRows ? (fullWidth - rowWidth) / 2 : 0);
        UIRect* r = cells[i];
        r->anchorMin = r->anchorMax = {0.5f, 1};
        r->pivot = {0.5f, 1};
        r->sizeDelta = cellSize;
        r->anchoredPosition = {left + static_cast<float>(col) * (cellSize.x + spacing.x) + cellSize.x / 2,
                               -static_cast<float>(row) * (cellSize.y + spacing.y)};
    }
}

void UIGridLayout::Describe(Kind<UIGridLayout>& k) {
    k.Field("cellSize", &UIGridLayout::cellSize);
    k.Field("spacing", &UIGridLayout::spacing);
    k.Field("columns", &UIGridLayout::columns, FieldRange{1, 64});
    k.Field("centerRows", &UIGridLayout::centerRows);
}
EMBER_REGISTER_KIND(UIGridLayout);

}  // namespace ember
