/*
 * Walks a straight line and draws a brush image at intervals, blending scale, opacity and angle by
 * the fraction of the line covered. LineWalk supplies the step for the trace, the spaced painter
 * version and the GL version, which advance along the longer axis. stampImageAlongLine instead
 * measures distance along the line itself and finds each point from the line's angle.
 */
#include "panels/LineStamping.h"

#include <QDebug>
#include <QGLFunctions>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFullTurn = 6.28319f;

// The walk along the line's major axis shared by the spaced helpers: the step along that axis
// that makes each step `spacing` pixels long on the line.
struct LineWalk
{
    // From (0, 0) to (30, 40) with spacing 10, the length is 50, the major axis 40 and the step 10
    // * 40 / 50 = 8. Each step then moves x by 6 and y by 8, which is 10 pixels on the line.
    LineWalk(float x0, float y0, float x1, float y1, float spacing)
        : dx(x1 - x0), dy(y1 - y0), length(std::hypot(dx, dy)),
          major(std::max(std::abs(dx), std::abs(dy)))
    {
        // The walkers divide by major, and two equal points would otherwise give 0 / 0.
        if (major == 0.0f)
            major = 0.01f;
        // A spacing of zero or less would keep the loops from reaching the end.
        spacing = std::max(spacing, 0.01f);
        // A line of no length has one stamp, at its start.
        step = length > 0.0f ? std::max(spacing * major / length, 0.01f) : major;
    }

    float dx;
    float dy;
    float length;
    float major; // the longer of |dx| and |dy|, never 0
    float step;  // along the major axis
};

void drawCentred(QPainter& painter, const QImage& image)
{
    // Halves are whole numbers: an image 5 pixels wide starts 2 pixels left of the point.
    painter.drawImage(-image.width() / 2, -image.height() / 2, image);
}

} // namespace

void traceLineSteps(float x0, float y0, float x1, float y1)
{
    const LineWalk walk(x0, y0, x1, y1, 10.0f);
    float x = x0;
    float y = y0;
    // The start is logged before the end is tested, so even a line of no length gives one entry. A
    // level line of 30 pixels logs 0, 10 and 20.
    for (int i = 0;; ++i) {
        qDebug().noquote() << QString::asprintf("%d) %3.2f  x %3.2f", i, double(x), double(y));
        x += walk.dx / walk.major * walk.step;
        y += walk.dy / walk.major * walk.step;
        if (float(i + 1) * walk.step >= walk.major)
            break;
    }
}

void stampImageAlongLine(QPainter& painter, float x0, float y0, float x1, float y1,
                         const QImage& image, float startScale, float endScale, float step,
                         float startOpacity, float endOpacity, float startAngle, float endAngle)
{
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float length = std::hypot(dx, dy);
    // The first stamp would sit at distance 1, so a line this short gets none.
    if (length <= 1.0f)
        return;
    // Rounding can push the quotient just past 1, where acos gives NaN; the clamp prevents that.
    float angle = std::acos(std::clamp(dx / length, -1.0f, 1.0f));
    // acos can't tell up from down. For a line going down, from (0, 0) to (0, 10), the angle
    // becomes 6.28319 - 1.5708, whose sine is -1, and subtracting the sine below makes y grow.
    if (y0 < y1)
        angle = kFullTurn - angle;
    // The fraction is dropped at every step: with a step of 2.5 the distances are 1, 3, 5 and 7.
    for (float v = 1.0f; v < length;) {
        const float f = v / length;
        painter.translate(double(x0 + std::cos(angle) * v), double(y0 - std::sin(angle) * v));
        painter.rotate(double(startAngle + (endAngle - startAngle) * f));
        const float scale = startScale + (endScale - startScale) * f;
        painter.scale(double(scale), double(scale));
        painter.setOpacity(double(startOpacity + v * (endOpacity - startOpacity) / length));
        drawCentred(painter, image);
        // Without this reset the next translate would add to this stamp's position, rotation and
        // scale.
        painter.resetTransform();
        // A step below one pixel would never leave the whole pixel it is on.
        v = std::max(v + 1.0f, std::floor(v + step));
    }
}

void stampImageAlongLineSpaced(QPainter& painter, float x0, float y0, float x1, float y1,
                               const QImage& image, float startScale, float endScale, float spacing,
                               float startOpacity, float endOpacity, float startAngle,
                               float endAngle, bool skipStart)
{
    const LineWalk walk(x0, y0, x1, y1, spacing);
    float x = x0;
    float y = y0;
    painter.setOpacity(1.0);
    for (float s = 0.0f; s < walk.major; s += walk.step) {
        const float f = s / walk.major;
        painter.resetTransform();
        painter.translate(double(x), double(y));
        const float scale = startScale + (endScale - startScale) * f;
        painter.scale(double(scale), double(scale));
        painter.rotate(double(startAngle + (endAngle - startAngle) * f));
        // A skipped stamp still advances the walk, so the later stamps stay where they would be
        // without skipStart.
        if (!skipStart || s >= 2.0f) {
            painter.setOpacity(
                double(std::clamp(startOpacity + (endOpacity - startOpacity) * f, 0.0f, 1.0f)));
            drawCentred(painter, image);
        }
        x += walk.dx / walk.major * walk.step;
        y += walk.dy / walk.major * walk.step;
    }
    painter.resetTransform();
}

void stampTextureAlongLineGL(float x0, float y0, float x1, float y1, unsigned int texture,
                             float startScale, float endScale, float spacing, float startAlpha,
                             float endAlpha, float startAngle, float endAngle)
{
    // The blending, texturing and binding set here are still in force when the function returns.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint w = 0;
    GLint h = 0;
    // The size is asked of the bound texture, so the binding has to come first.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);

    // The unit quad from (0, 0) to (1, 1), the texture upside down on it.
    const GLuint quad = glGenLists(1);
    // GL_COMPILE records the quad without drawing it; each glCallList then replays it under the
    // matrix and colour set for that stamp.
    glNewList(quad, GL_COMPILE);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 1);
    glTexCoord2f(1, 0);
    glVertex2f(1, 1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 0);
    glTexCoord2f(0, 1);
    glVertex2f(0, 0);
    glEnd();
    glEndList();

    const LineWalk walk(x0, y0, x1, y1, spacing);
    float x = x0;
    float y = y0;
    for (float s = 0.0f; s < walk.major; s += walk.step) {
        const float f = s / walk.major;
        const float k = startScale + (endScale - startScale) * f;
        // The current matrix is replaced for every stamp, so a transform the caller had loaded
        // there has no effect.
        glLoadIdentity();
        glTranslatef(x - float(w / 2), y - float(h / 2), 0.0f);
        glScalef(float(w) * k, float(h) * k, 1.0f);
        glRotatef(startAngle + (endAngle - startAngle) * f, 0.0f, 0.0f, 1.0f);
        glColor4f(0.0f, 0.0f, 1.0f,
                  std::clamp(startAlpha + (endAlpha - startAlpha) * f, 0.0f, 1.0f));
        glCallList(quad);
        x += walk.dx / walk.major * walk.step;
        y += walk.dy / walk.major * walk.step;
    }
    // The list is made anew on each call and has to be freed here, or every line drawn would leave
    // one behind.
    glDeleteLists(quad, 1);
}
