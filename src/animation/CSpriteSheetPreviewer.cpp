/*
 * Paints a small model of a sprite sheet: a white area in the sheet's proportions, the outlines of
 * its cells and the full size in pixels beside it. The setters only store values and ask for a
 * repaint; paintEvent derives the rest each time, so no computed size can go stale.
 */
#include "animation/CSpriteSheetPreviewer.h"

#include <QPainter>

#include <cmath>

CSpriteSheetPreviewer::CSpriteSheetPreviewer(QWidget* parent) : QWidget(parent) {}

void CSpriteSheetPreviewer::setParameters(float frameWidth, float frameHeight, float frameCount,
                                          float columns)
{
    this->frameWidth = frameWidth;
    this->frameHeight = frameHeight;
    this->frameCount = frameCount;
    this->columns = columns;
    update();
}

void CSpriteSheetPreviewer::setColumns(float columns)
{
    this->columns = columns;
    update();
}

void CSpriteSheetPreviewer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::transparent);
    if (columns <= 0 || frameWidth <= 0 || frameHeight <= 0)
        return;
    // A partly filled last row counts whole: 10 frames in 4 columns give 2.5, so 3 rows.
    const float rows = std::ceil(frameCount / columns);
    const float resultWidth = frameWidth * columns;
    const float resultHeight = frameHeight * rows;
    // No frames means no rows and a height of 0, which the divisions below could not take.
    if (resultWidth <= 0 || resultHeight <= 0)
        return;

    float previewWidth, previewHeight;
    // A wide sheet takes a quarter of the widget's width: 400 x 100 in a widget 200 wide becomes
    // 50 x 12.5. A tall or square one takes the full height instead.
    if (resultWidth > resultHeight) {
        previewWidth = float(width()) * 0.25f;
        previewHeight = resultHeight * previewWidth / resultWidth;
    } else {
        previewHeight = float(height());
        previewWidth = resultWidth * previewHeight / resultHeight;
    }
    painter.fillRect(QRectF(QPointF(20, 1), QPointF(20 + previewWidth - 1, previewHeight)),
                     Qt::white);

    const float cellWidth = previewWidth / columns;
    const float cellHeight = previewHeight / rows;
    for (int c = 0; c < int(columns); ++c)
        for (int r = 0; r < int(rows); ++r)
            painter.drawRect(int(float(c) * cellWidth + 20), int(float(r) * cellHeight),
                             int(cellWidth), int(cellHeight));

    const int textX = 20 + int(previewWidth) - 1 + 5;
    painter.drawText(textX, 15, tr("Result size:"));
    painter.drawText(
        textX, 30,
        // A long film of a large page is beyond an int: the sizes are whole floats.
        QString::asprintf("%.0f x %.0f px", double(resultWidth), double(resultHeight)));
}
