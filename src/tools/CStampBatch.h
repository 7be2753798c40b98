// Texture stamps gathered along one stroke and drawn in a single GL batch: one draw call per
// stamp is slow on software renderers. Each stamp is the render target's centred unit quad,
// scaled to the texture's size, rotated and coloured as it would be drawn alone.
#pragma once

#include <QColor>
#include <QPointF>

#include <vector>

class CStampBatch
{
public:
    void add(const QPointF& at, float scale, float angle, const QColor& colour,
             bool flipHorizontally = false, bool flipVertically = false);
    bool isEmpty() const { return m_stamps.empty(); }
    // Draws every stamp with the bound texture of that size, then empties the batch.
    void draw(double textureWidth, double textureHeight);

private:
    struct Stamp
    {
        QPointF at;
        float scale;
        float angle; // degrees
        QColor colour;
        bool flipHorizontally;
        bool flipVertically;
    };
    std::vector<Stamp> m_stamps;
};
