/*
 * Keeps a palette's cells by row and takes their colours and names over from a grid widget, whose
 * size it adopts first.
 */
#include "colour/CColorPalette.h"

#include "colour/CColorPaletteWidget.h"

void CColorPalette::setGridSize(int newColumns, int newRows)
{
    if (newColumns == columns && newRows == rows)
        return;
    columns = newColumns;
    rows = newRows;
    cells.clear();
    for (int r = 0; r < rows; ++r) {
        auto& row = cells[r];
        for (int c = 0; c < columns; ++c)
            row.push_back(std::make_unique<CColorInPalette>(c, r));
    }
}

CColorInPalette* CColorPalette::cell(int column, int row) const
{
    const auto found = cells.find(row);
    // Positions outside the grid give null, as does a palette that has no size yet.
    if (found == cells.end() || column < 0 || column >= int(found->second.size()))
        return nullptr;
    return found->second[size_t(column)].get();
}

// Copies values, so later edits in the widget reach this palette only by another call. The painted
// square is left out, since it belongs to the widget.
void CColorPalette::copyFromWidget(const CColorPaletteWidget* widget)
{
    setGridSize(widget->columnCount(), widget->rowCount());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const CColorInPalette* source = widget->cell(c, r);
            CColorInPalette* target = cell(c, r);
            if (source && target) {
                target->color = source->color;
                target->name = source->name;
            }
        }
    }
}
