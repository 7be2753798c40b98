// One stored palette: a named grid of cells that the palettes store copies into and out of
// the palette grid widgets.
#pragma once

#include "colour/CColorInPalette.h"

#include <QString>
#include <map>
#include <memory>
#include <vector>

class CColorPaletteWidget;

class CColorPalette
{
public:
    explicit CColorPalette(const QString& name) : name(name) {}

    // A different size replaces the grid by fresh empty cells; the same size changes nothing.
    void setGridSize(int columns, int rows);
    CColorInPalette* cell(int column, int row) const;
    void copyFromWidget(const CColorPaletteWidget* widget);

    QString name;
    int columns = 0;
    int rows = 0;

private:
    std::map<int, std::vector<std::unique_ptr<CColorInPalette>>> cells;
};
