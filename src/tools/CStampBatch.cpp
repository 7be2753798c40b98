/*
 * Queues stamps as plain values and turns each into four vertices computed on the CPU when draw is
 * called. The transform is worked out here because GL allows no matrix change between glBegin and
 * glEnd.
 */
#include "tools/CStampBatch.h"

#include <QtMath>
#include <qgl.h>

#include <cmath>

void CStampBatch::add(const QPointF& at, float scale, float angle, const QColor& colour,
                      bool flipHorizontally, bool flipVertically)
{
    m_stamps.push_back(Stamp{at, scale, angle, colour, flipHorizontally, flipVertically});
}

void CStampBatch::draw(double textureWidth, double textureHeight)
{
    if (m_stamps.empty())
        return;
    // The target's unit quad: centred, y up, texture axes mirrored by the pen's flags.
    struct Corner
    {
        float u, v, x, y;
    };
    static const Corner corners[4] = {
        {0, 0, -0.5f, 0.5f}, {1, 0, 0.5f, 0.5f}, {1, 1, 0.5f, -0.5f}, {0, 1, -0.5f, -0.5f}};
    glLoadIdentity();
    glBegin(GL_QUADS);
    for (const Stamp& stamp : m_stamps) {
        glColor4f(float(stamp.colour.redF()), float(stamp.colour.greenF()),
                  float(stamp.colour.blueF()), float(stamp.colour.alphaF()));
        const double radians = qDegreesToRadians(double(stamp.angle));
        const double c = std::cos(radians);
        const double s = std::sin(radians);
        for (const Corner& corner : corners) {
            const double x = corner.x * textureWidth * stamp.scale;
            const double y = corner.y * textureHeight * stamp.scale;
            // Flipping mirrors the texture coordinate (u 0 becomes 1) and leaves the corner where
            // it is.
            glTexCoord2f(stamp.flipHorizontally ? 1 - corner.u : corner.u,
                         stamp.flipVertically ? 1 - corner.v : corner.v);
            // Rotation comes after scaling: at 90 degrees an offset of (5, 10) becomes (-10, 5)
            // before the stamp's position is added.
            glVertex2d(stamp.at.x() + x * c - y * s, stamp.at.y() + x * s + y * c);
        }
    }
    glEnd();
    m_stamps.clear();
}
