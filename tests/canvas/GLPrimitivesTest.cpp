/*
 * Draws simple shapes through CGLPrimitives into 64 × 64 off-screen targets and compares single
 * pixels with the expected colours. A case binds its target, draws, releases it and only then
 * reads the pixels, because in the high profile release(true, ...) is what brings the drawing into
 * the framebuffer that is read. The GLTargetTest cases run once in each profile, while the
 * separate line, resolve and sampling cases pin down what differs between the two. The last part
 * draws to the test widget's own framebuffer and reads that instead.
 */
#include "GLTestSupport.h"

#include "canvas/TargetSampling.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr QSize targetSize(64, 64);
const Rgba transparentBlack{0, 0, 0, 0};
const Rgba opaqueRed{255, 0, 0, 255};

QPolygonF box(qreal x, qreal y, qreal w, qreal h)
{
    return QPolygonF(QRectF(x, y, w, h));
}

// Fills without keeping a mask and ends the fill at once, so each box stands alone. The caller
// must have bound the target already.
void fillBox(CGLPrimitives& gl, const QRectF& rect, const QColor& colour)
{
    gl.fillPolygon(QPolygonF(rect), colour, false);
    gl.endPolygonFill();
}

class GLTargetTest : public ::testing::TestWithParam<bool>
{
protected:
    // Lets a case build its source target in the same profile as the fixture's target.
    bool highProfile() const { return GetParam(); }
    TestTarget target{targetSize, GetParam()};
    // Must stay below target: members are initialised in declaration order, and this reference is
    // taken from target.gl.
    CGLPrimitives& gl = *target.gl;
};

INSTANTIATE_TEST_SUITE_P(Profiles, GLTargetTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "High" : "Low"; });

TEST_P(GLTargetTest, BindClearsToTransparentWhiteOrTransparentBlack)
{
    // The second flag picks the clear colour. Alpha is 0 either way, so only the colour channels
    // tell the two clears apart, which is why the raw bytes are compared.
    gl.bind(true, false);
    gl.release(true, QRect());
    EXPECT_EQ(pixelAt(target.pixels(), 5, 5), (Rgba{255, 255, 255, 0}));
    gl.bind(true, true);
    gl.release(true, QRect());
    EXPECT_EQ(pixelAt(target.pixels(), 5, 5), transparentBlack);
}

TEST_P(GLTargetTest, SelfIntersectingPolygonFillsByNonZeroWinding)
{
    // A five-pointed star drawn in one stroke: its centre has winding number 2.
    QPolygonF star;
    for (int i = 0; i < 5; ++i) {
        // The angles run -90, 54, 198, 342, 486 degrees, so the first point is the top one at (32,
        // 4). Each step skips a corner and the outline turns 5 × 144 = 720 degrees, twice round
        // the centre. An even-odd fill would leave the centre empty.
        const double a = (-90 + i * 144) * 3.14159265358979 / 180;
        star << QPointF(32 + 28 * std::cos(a), 32 + 28 * std::sin(a));
    }
    gl.bind(true, true);
    gl.fillPolygon(star, Qt::red, false);
    gl.endPolygonFill();
    gl.release(true, QRect());
    const QImage image = target.pixels();
    EXPECT_EQ(pixelAt(image, 32, 34), opaqueRed); // centre
    EXPECT_EQ(pixelAt(image, 32, 10), opaqueRed); // upper point
    EXPECT_EQ(pixelAt(image, 5, 60), transparentBlack);
    // The mask polygon is still the last filled outline after the fill has ended and the target is
    // released.
    EXPECT_EQ(gl.maskPolygon(), star);
}

TEST_P(GLTargetTest, TransparentFillDrawsNothingButSetsTheMask)
{
    const QPolygonF polygon = box(10, 10, 20, 20);
    gl.bind(true, true);
    // Alpha 0 leaves no pixel behind, yet the outline must still be recorded, so that an invisible
    // fill can serve as a mask.
    gl.fillPolygon(polygon, QColor(255, 0, 0, 0), false);
    gl.endPolygonFill();
    gl.release(true, QRect());
    EXPECT_EQ(pixelAt(target.pixels(), 20, 20), transparentBlack);
    EXPECT_EQ(gl.maskPolygon(), polygon);
}

TEST_P(GLTargetTest, KeptMaskClipsLaterPolygonsToTheFilledArea)
{
    gl.bind(true, true);
    // An earlier kept mask on the left must not let later strokes through there.
    gl.fillPolygon(box(2, 2, 20, 60), QColor(0, 0, 255, 0), true);
    gl.endPolygonFill();
    // This fill replaces the mask, which now covers x 40 to 60 and y 2 to 62. The masked strips
    // must come before endPolygonFill, while that mask is still in force.
    gl.fillPolygon(box(40, 2, 20, 60), Qt::blue, true);
    gl.fillPolygonMasked(box(0, 0, 64, 20), Qt::red, true);
    gl.fillPolygonMasked(box(0, 40, 64, 20), Qt::green, true);
    gl.endPolygonFill();
    gl.release(true, QRect());

    const QImage image = target.pixels();
    // Both strips span the full width, so the mask alone decides where they show: red and green
    // inside the blue box, and blue where neither strip reaches (y 20 to 40). The sample at (10,
    // 10) lies in the red strip and the earlier mask, the one at (30, 50) in the green strip but
    // in no mask, and both stay empty.
    EXPECT_EQ(pixelAt(image, 50, 10), opaqueRed);
    EXPECT_EQ(pixelAt(image, 50, 50), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(image, 50, 30), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(image, 10, 10), transparentBlack);
    EXPECT_EQ(pixelAt(image, 30, 50), transparentBlack);
}

TEST_P(GLTargetTest, MaskedFillWithoutMaskFillsThePolygon)
{
    gl.bind(true, true);
    // No polygon was filled since the bind, so there is nothing to clip to and the whole box from
    // 10 to 30 is painted.
    gl.fillPolygonMasked(box(10, 10, 20, 20), Qt::red, false);
    gl.release(true, QRect());
    const QImage image = target.pixels();
    EXPECT_EQ(pixelAt(image, 20, 20), opaqueRed);
    EXPECT_EQ(pixelAt(image, 40, 40), transparentBlack);
}

TEST_P(GLTargetTest, ErasePolygonRemovesCoverageInside)
{
    gl.bind(true, true);
    fillBox(gl, QRectF(0, 0, 64, 64), Qt::red);
    gl.erasePolygon(box(10, 10, 20, 20), Qt::black);
    gl.release(true, QRect());
    const QImage image = target.pixels();
    // Only alpha is compared: the black passed to the erase must not show up as coverage.
    EXPECT_EQ(pixelAt(image, 20, 20).a, 0);
    EXPECT_EQ(pixelAt(image, 40, 40), opaqueRed);
}

TEST_P(GLTargetTest, TextureRegionIsPastedOneToOne)
{
    // The source has to be released before its texture is drawn, or in the high profile the
    // texture would not hold these shapes yet.
    TestTarget source(targetSize, highProfile());
    source.gl->bind(true, true);
    fillBox(*source.gl, QRectF(20, 8, 1, 48), Qt::red); // one column, x = 20
    fillBox(*source.gl, QRectF(0, 60, 64, 4), Qt::red); // the bottom four rows
    source.gl->release(true, QRect());

    // The second region covers x 16 to 31 and y 8 to 63. It starts away from the origin on both
    // axes, so a paste that loses the offset misses the one-pixel column.
    for (const QRect region : {QRect(0, 0, 64, 64), QRect(16, 8, 16, 56)}) {
        SCOPED_TRACE(region.width());
        // Clearing on each pass keeps the full-size paste from supplying the pixels expected of
        // the smaller one.
        gl.bind(true, true);
        source.gl->drawTextureRegion(region);
        gl.release(true, QRect());
        const QImage image = target.pixels();
        EXPECT_EQ(pixelAt(image, 20, 30), opaqueRed);
        // The columns on both sides must be fully empty: a shift of a fraction of a pixel would
        // smear red into one of them.
        EXPECT_EQ(pixelAt(image, 19, 30), transparentBlack);
        EXPECT_EQ(pixelAt(image, 21, 30), transparentBlack);
        EXPECT_EQ(pixelAt(image, 24, 59), transparentBlack);
        EXPECT_EQ(pixelAt(image, 24, 63), opaqueRed);
    }
    // The source is red here, in its bottom rows, but x = 40 is beyond the second region's right
    // edge. The check relies on that region being pasted last.
    EXPECT_EQ(pixelAt(target.pixels(), 40, 62), transparentBlack); // outside the last region
}

TEST_P(GLTargetTest, PremultipliedBlitKeepsTranslucentPixels)
{
    TestTarget source(targetSize, highProfile());
    source.gl->bind(true, true);
    fillBox(*source.gl, QRectF(0, 0, 64, 64), QColor(255, 0, 0, 128));
    source.gl->release(true, QRect());
    // Colours are stored multiplied by alpha, so red at alpha 128 is kept as about 128, not 255.
    const Rgba stored = pixelAt(source.pixels(), 30, 30);
    ASSERT_NEAR(stored.r, 128, 1);
    ASSERT_NEAR(stored.a, 128, 1);

    // The white clear makes a wrong blend visible: any background mixed in would raise green and
    // blue, and multiplying by alpha again would drop red to about 64.
    gl.bind(true, false);
    gl.blitFrom(0, 0, source.gl.get(), false, true);
    gl.release(true, QRect());
    EXPECT_EQ(pixelAt(target.pixels(), 30, 30), stored);
}

TEST_P(GLTargetTest, LineWidthZeroDrawsNothingAndThickLinesCoverTheirWidth)
{
    gl.bind(true, true);
    // A y of 20.5 is the middle of row 20, the row scanned below for any trace of a line of width
    // 0.
    gl.drawLine(4, 20.5f, 60, 20.5f, 0, Qt::red);
    gl.drawLine(10, 40.5f, 54, 40.5f, 5, Qt::red);
    gl.release(true, QRect());
    const QImage image = target.pixels();
    for (int x = 0; x < 64; ++x)
        ASSERT_EQ(pixelAt(image, x, 20).a, 0) << x;
    // Width 5 around y = 40.5 reaches from 38 to 43, so rows 38 to 42 are covered. Row 42 is the
    // last of them and may lose a little to smoothing, hence the looser bound; rows 35 and 46 are
    // clear of the line, and x = 5 lies before its start at 10.
    EXPECT_EQ(pixelAt(image, 32, 40), opaqueRed);
    EXPECT_GT(pixelAt(image, 32, 42).a, 200);
    EXPECT_EQ(pixelAt(image, 32, 46).a, 0);
    EXPECT_EQ(pixelAt(image, 32, 35).a, 0);
    EXPECT_EQ(pixelAt(image, 5, 40).a, 0);
}

TEST(GLLineTest, ThinLinesInTheLowProfileBecomeFainterWidthTwoLines)
{
    TestTarget target(targetSize, false);
    target.gl->bind(true, true);
    target.gl->drawLine(4, 20.5f, 60, 20.5f, 2, Qt::red);
    target.gl->drawLine(4, 40.5f, 60, 40.5f, 0.5f, Qt::red);
    target.gl->release(true, QRect());
    const QImage image = target.pixels();
    EXPECT_EQ(pixelAt(image, 30, 20).a, 255);
    // A line of width 0.5 is drawn 2 wide with its alpha scaled by 0.5 / 2, and 0.25 × 255 is
    // about 64.
    EXPECT_NEAR(pixelAt(image, 30, 40).a, 64, 2);
}

TEST(GLLineTest, HighProfileHairlineCoversExactlyOneRow)
{
    TestTarget target(targetSize, true);
    target.gl->bind(true, true);
    // Centred on 30.5, a width of 1 spans y 30 to 31, which is exactly row 30. Any widening would
    // leave alpha in row 29 or 31.
    target.gl->drawLine(4, 30.5f, 60, 30.5f, 1, Qt::red);
    target.gl->release(true, QRect());
    const QImage image = target.pixels();
    EXPECT_EQ(pixelAt(image, 30, 30), opaqueRed);
    EXPECT_EQ(pixelAt(image, 30, 29).a, 0);
    EXPECT_EQ(pixelAt(image, 30, 31).a, 0);
}

// Red in the top-left quarter of an 8 × 8 picture, transparent elsewhere.
QImage cornerImage()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(0, 0, 4, 4, Qt::red);
    return image;
}

TEST_P(GLTargetTest, StampsKeepTheirPictureUprightAndFlipAsAsked)
{
    gl.bind(true, true);
    const GLuint texture = gl.createTexture(cornerImage());
    struct Case
    {
        bool h, v;
        // The middle of the quarter where red should land; the other three must be transparent.
        QPoint red;
    };
    // Stamped 32 px wide at the centre, so each quarter is 16 px: sample the quarters' middles.
    const Case cases[] = {{false, false, {24, 24}},
                          {true, false, {40, 24}},
                          {false, true, {24, 40}},
                          {true, true, {40, 40}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << c.v);
        gl.bind(true, true);
        // Scale 4 turns the 8 px picture into 32 px, spanning 16 to 48. The colour is black but
        // the result must be pure red, so it must not tint a picture stamp.
        gl.drawStamp(32, 32, texture, 8, 8, Qt::black, 4, 0, c.h, c.v);
        gl.endStamping();
        gl.release(true, QRect());
        const QImage image = target.pixels();
        for (const QPoint p : {QPoint(24, 24), QPoint(40, 24), QPoint(24, 40), QPoint(40, 40)})
            EXPECT_EQ(pixelAt(image, p.x(), p.y()), p == c.red ? opaqueRed : transparentBlack);
    }

    // The plain stamp (a vertex buffer in the high profile) agrees with the unflipped one.
    gl.bind(true, true);
    // The texture is set once for a run of stamps, which lasts until endStamping.
    gl.beginStampingTexture(texture, 8, 8);
    gl.stamp(32, 32, Qt::black, 4, 0, true);
    gl.endStamping();
    gl.release(true, QRect());
    EXPECT_EQ(pixelAt(target.pixels(), 24, 24), opaqueRed);
    EXPECT_EQ(pixelAt(target.pixels(), 40, 40), transparentBlack);
    glDeleteTextures(1, &texture);
}

TEST_P(GLTargetTest, PlacedImageEdgesTakeNoColourFromTheOppositeEdge)
{
    // A white picture with a red top row, enlarged 16 times: its bottom row must stay white.
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(0, 0, 4, 1, Qt::red);
    gl.bind(true, true);
    const GLuint texture = gl.createTexture(picture);
    // The corners go clockwise from the top left, matching the picture's own corners.
    gl.drawImageQuad(0, 0, 64, 0, 64, 64, 0, 64, texture, 1);
    gl.endStamping();
    gl.release(true, QRect());
    const QImage image = target.pixels();
    const Rgba white{255, 255, 255, 255};
    // Each picture pixel becomes 16 px high, and smoothing mixes neighbours beyond a pixel's
    // middle. Row 63 is 3.5 px past the last middle at 60, so a texture that wrapped round would
    // take about 3.5 / 16, or 22 percent, of its colour from the red top row. Row 0 would likewise
    // lose some red to white.
    EXPECT_EQ(pixelAt(image, 32, 0), opaqueRed);
    EXPECT_EQ(pixelAt(image, 32, 63), white);
    EXPECT_EQ(pixelAt(image, 0, 32), white);
    EXPECT_EQ(pixelAt(image, 63, 32), white);
    glDeleteTextures(1, &texture);
}

TEST(GLTargetResolveTest, MultisampledTargetResolvesOnlyTheAskedRegion)
{
    TestTarget target(targetSize, true);
    target.gl->bind(true, true);
    // Clears the texture framebuffer as well as the multisampled one, so the transparent pixels
    // expected below are known contents. The high profile is needed because in the low one both
    // are the same framebuffer.
    target.gl->release(true, QRect());
    target.gl->bind(false, false);
    fillBox(*target.gl, QRectF(0, 0, 64, 64), Qt::red);
    // Without a resolve the red stays in the multisampled buffer and the texture keeps its cleared
    // pixels.
    target.gl->release(false, QRect());
    EXPECT_EQ(pixelAt(target.pixels(), 30, 30), transparentBlack);

    // Binding without a clear keeps the red drawn earlier; nothing is drawn again before the
    // partial resolve.
    target.gl->bind(false, false);
    target.gl->release(true, QRect(0, 0, 64, 16)); // the top 16 rows, y down
    const QImage image = target.pixels();
    EXPECT_EQ(pixelAt(image, 30, 4), opaqueRed);
    EXPECT_EQ(pixelAt(image, 30, 40), transparentBlack);
}

TEST(TargetSamplingTest, HighProfileMultisamplesOnlyWhereTheDriverCan)
{
    struct Case
    {
        bool highProfile;
        int driverMaxSamples;
        int samples;
    };
    // A driver's limit below highProfileSamples is used as it is (2 gives 2), and a larger one is
    // capped there (16 gives highProfileSamples). A limit of 1 counts as none and gives 0.
    const Case cases[] = {
        {false, 8, 0},               // the low profile never multisamples
        {true, 0, 0},  {true, 1, 0}, // no multisampling: single-sampled targets, no resolve
        {true, 2, 2},  {true, 4, 4}, {true, 16, highProfileSamples},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawTargetSamples(c.highProfile, c.driverMaxSamples), c.samples)
            << c.highProfile << " " << c.driverMaxSamples;
}

} // namespace

namespace {

// The window's own framebuffer, top row first.
QImage windowPixels(QGLWidget* widget)
{
    QImage image(widget->width(), widget->height(), QImage::Format_RGBA8888);
    // Reads come from whichever framebuffer is bound, so an off-screen target must not be left in
    // place here.
    QGLFramebufferObject::bindDefault();
    // The passes are read before any buffer swap, so their pixels are still in the back buffer.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    // OpenGL returns the bottom row first; flipping lets pixelAt count y downwards.
    return image.mirrored();
}

TEST(GLScreenTest, ScreenPassesDrawUprightAndTilesStayInTheirBox)
{
    QGLWidget* widget = testGLWidget();
    TestTarget source(targetSize, false);
    source.gl->bind(true, true);
    fillBox(*source.gl, QRectF(0, 0, 64, 16), Qt::red); // the top quarter
    source.gl->release(true, QRect());

    QGLFramebufferObject::bindDefault();
    source.gl->drawToScreen(0, 0, true, 1, true);
    QImage image = windowPixels(widget);
    // The widget is 128 px wide and the source 64. White is expected both where the source is
    // transparent and at x = 100, beyond its right edge.
    EXPECT_EQ(pixelAt(image, 30, 5), opaqueRed);
    EXPECT_EQ(pixelAt(image, 30, 40), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(image, 100, 5), (Rgba{255, 255, 255, 255}));

    const GLuint texture = source.gl->createTexture(cornerImage());
    // The box covers x 10 to 21 and y 20 to 31. With 8 px tiles the next one down the diagonal
    // starts at (18, 28) and only its first 4 px fit, which is just its red quarter.
    source.gl->drawTiledImage(10, 20, 12, 12, texture, 8, 8);
    glDisable(GL_TEXTURE_2D);
    image = windowPixels(widget);
    EXPECT_EQ(pixelAt(image, 11, 21), opaqueRed); // top-left quarter of the first tile
    EXPECT_EQ(pixelAt(image, 19, 29), opaqueRed); // and of the second tile, cut by the box
    EXPECT_EQ(pixelAt(image, 23, 21), (Rgba{255, 255, 255, 255})); // right of the box
    glDeleteTextures(1, &texture);
}

} // namespace
