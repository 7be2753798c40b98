// Draws the grid of a sprite sheet's frames and the size of the resulting image.
#pragma once

#include <QWidget>

class CSpriteSheetPreviewer : public QWidget
{
public:
    explicit CSpriteSheetPreviewer(QWidget* parent);

    void setParameters(float frameWidth, float frameHeight, float frameCount, float columns);
    void setColumns(float columns);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float frameWidth = 1.0f;
    float frameHeight = 1.0f;
    float frameCount = 1.0f;
    float columns = 2.0f;
};
