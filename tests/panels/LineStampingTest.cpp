/*
 * Exercises stamping along a line in three ways: logged step positions, images drawn with QPainter
 * and textures drawn with OpenGL. Most painter cases go through a helper that stamps one white
 * pixel on a transparent page and returns the coordinates that became visible, so an expected
 * result is a plain set of positions. Growth along the line and the OpenGL drawing are checked by
 * probing chosen pixels of a rendered image. The trace test collects its output through a
 * temporary Qt message handler.
 */
#include "panels/LineStamping.h"

#include "GLTestSupport.h"

#include <QGLFramebufferObject>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

namespace {

using Stamping = std::function<void(QPainter&, const QImage&)>;
using Pixels = std::set<std::pair<int, int>>;

// The pixels that a stamping of a one-pixel image leaves on a clear page.
Pixels stampedPixels(const Stamping& stamp)
{
    QImage page(64, 64, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so without this fill leftover alpha could count as a
    // stamp.
    page.fill(Qt::transparent);
    QImage dot(1, 1, QImage::Format_ARGB32_Premultiplied);
    dot.fill(Qt::white);
    {
        // The block ends the painter before the page is read.
        QPainter painter(&page);
        stamp(painter, dot);
    }
    Pixels lit;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qAlpha(page.pixel(x, y)) > 0)
                lit.insert({x, y});
    return lit;
}

// Global because a Qt message handler is a plain function pointer and can't capture a local list.
QStringList s_log;

void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    s_log << message;
}

} // namespace

TEST(LineStamping, TraceLogsAPointEveryTenPixelsAlongTheLine)
{
    s_log.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    traceLineSteps(0, 0, 30, 40); // 50 long: five steps of (6, 8)
    traceLineSteps(7, 7, 7, 7);   // no length: the start alone
    // Restored before the check, so that later messages don't end up in the list.
    qInstallMessageHandler(previous);
    // The end (30, 40) lies at distance 50 and isn't logged.
    EXPECT_EQ(s_log, QStringList({"0) 0.00  x 0.00", "1) 6.00  x 8.00", "2) 12.00  x 16.00",
                                  "3) 18.00  x 24.00", "4) 24.00  x 32.00", "0) 7.00  x 7.00"}));
}

TEST(LineStamping, StampsLandAtTheirDistancesInEveryDirection)
{
    struct Case
    {
        const char* what;
        Stamping stamp;
        Pixels expected;
    };
    const Case cases[] = {
        {"whole steps from 1, short of the end",
         [](QPainter& p, const QImage& dot) {
             // Distances 1, 11, 21, 31 and 41 fit; 51 would pass the end at 50.
             stampImageAlongLine(p, 0, 5, 50, 5, dot, 1, 1, 10, 1, 1, 0, 0);
         },
         Pixels{{1, 5}, {11, 5}, {21, 5}, {31, 5}, {41, 5}}},
        {"downwards",
         [](QPainter& p, const QImage& dot) {
             stampImageAlongLine(p, 5, 0, 5, 30, dot, 1, 1, 10, 1, 1, 0, 0);
         },
         Pixels{{5, 1}, {5, 11}, {5, 21}}},
        {"upwards",
         [](QPainter& p, const QImage& dot) {
             // Distances count from the start, so 1, 11 and 21 give y = 29, 19 and 9.
             stampImageAlongLine(p, 5, 30, 5, 0, dot, 1, 1, 10, 1, 1, 0, 0);
         },
         Pixels{{5, 29}, {5, 19}, {5, 9}}},
        {"a step below a pixel still moves on",
         [](QPainter& p, const QImage& dot) {
             // Repeated stamps on one pixel merge in the set, so this shows progress along the
             // line, not the number of stamps.
             stampImageAlongLine(p, 0, 5, 4, 5, dot, 1, 1, 0.5f, 1, 1, 0, 0);
         },
         Pixels{{1, 5}, {2, 5}, {3, 5}}},
        {"too short a line",
         [](QPainter& p, const QImage& dot) {
             stampImageAlongLine(p, 3, 3, 4, 3, dot, 1, 1, 1, 1, 1, 0, 0);
         },
         {}},
        {"spaced from the start, measured along a slanted line",
         [](QPainter& p, const QImage& dot) {
             stampImageAlongLineSpaced(p, 0, 0, 30, 40, dot, 1, 1, 10, 1, 1, 0, 0, false);
         },
         Pixels{{0, 0}, {6, 8}, {12, 16}, {18, 24}, {24, 32}}},
        {"spaced, skipping the start",
         [](QPainter& p, const QImage& dot) {
             stampImageAlongLineSpaced(p, 0, 5, 30, 5, dot, 1, 1, 10, 1, 1, 0, 0, true);
         },
         Pixels{{10, 5}, {20, 5}}},
        {"spaced, opacity from nothing upwards",
         [](QPainter& p, const QImage& dot) {
             // Opacity 0 leaves no alpha at (0, 5), so that point is missing although the start
             // isn't skipped.
             stampImageAlongLineSpaced(p, 0, 5, 30, 5, dot, 1, 1, 10, 0, 3, 0, 0, false);
         },
         Pixels{{10, 5}, {20, 5}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stampedPixels(c.stamp), c.expected) << c.what;
}

TEST(LineStamping, StampedImagesGrowAlongTheLine)
{
    QImage page(64, 16, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::transparent);
    QImage square(4, 4, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::white);
    {
        QPainter painter(&page);
        stampImageAlongLineSpaced(painter, 4, 8, 60, 8, square, 1, 3, 40, 1, 1, 0, 0, false);
        // The caller's painter must come back unscaled and opaque, or its next drawing would
        // change.
        EXPECT_TRUE(painter.transform().isIdentity());
        EXPECT_EQ(painter.opacity(), 1.0);
    }
    // The first stamp is 4 pixels wide, the second (40 / 56 along) about 10.
    EXPECT_EQ(qAlpha(page.pixel(4 + 3, 8)), 0);
    // The width is 4 x (1 + 2 x 40 / 56), about 9.7; half of it reaches x = 48 but not 51.
    EXPECT_GT(qAlpha(page.pixel(44 + 4, 8)), 0);
    EXPECT_EQ(qAlpha(page.pixel(44 + 7, 8)), 0);
}

TEST(LineStamping, GLStampsBlendTheTextureAtEachSpacing)
{
    testGLWidget();
    QGLFramebufferObject target(32, 32);
    ASSERT_TRUE(target.bind());
    glViewport(0, 0, 32, 32);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top 0 and bottom 32 make y run downwards, as in the QImage read back later.
    glOrtho(0, 32, 32, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const quint32 white[4] = {0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter needs mipmaps, and just level 0 is uploaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    stampTextureAlongLineGL(4, 16, 28, 16, texture, 1, 1, 8, 1, 1, 0, 0);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDeleteTextures(1, &texture);
    target.release();

    const QImage pixels = target.toImage();
    // Two-pixel stamps at 4, 12 and 20, drawn in the stamps' colour; the end gets none.
    for (int x : {4, 12, 20}) {
        EXPECT_GT(qBlue(pixels.pixel(x, 16)), 0) << x;
        EXPECT_EQ(qRed(pixels.pixel(x, 16)), 0) << x;
    }
    // 8 and 16 lie between stamps; 28 is the end of the line.
    for (int x : {8, 16, 28})
        EXPECT_EQ(qAlpha(pixels.pixel(x, 16)), 0) << x;
}
