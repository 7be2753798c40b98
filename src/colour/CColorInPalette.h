// One cell of a palette grid or of a stored palette: a colour (invalid when empty) and a label.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

struct CColorInPalette
{
    CColorInPalette(int column, int row) : column(column), row(row) {}

    QString name;
    QColor color;
    QRect rect; // the cell's square as the last paint placed it, in widget coordinates
    int column;
    int row;
};
