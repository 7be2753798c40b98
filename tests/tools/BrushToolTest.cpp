/*
 * Draws brush strokes on the fixture's canvas, renders chosen meshes to an image and counts dark
 * pixels in small rectangles to learn where ink landed. Other checks follow the two-way links
 * between a stroke and the shapes that draw it, and the keys that change the brush. A stroke begun
 * with no shape selected draws itself; one begun over a selected shape appears through that shape.
 */
#include "ToolCanvasFixture.h"

#include "model/CPen.h"

#include <QImage>

namespace {

using BrushTool = ToolCanvasTest;

// Counts pixels that are both more than half opaque and dark, so faint ink and transparent
// background do not count. The area must lie inside the image.
int darkPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    // QRect's bottom and right are the last row and column inside it, hence the inclusive bounds:
    // QRect(150, 90, 30, 40) covers x 150 to 179 and y 90 to 129.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128 && qGray(image.pixel(x, y)) < 100)
                ++count;
    return count;
}

} // namespace

TEST_F(BrushTool, StrokeIsStampedAlongItsPointsAndRepeatsItsNoise)
{
    C2DMeshRender* brush = tool(ToolKind::Brush);
    brush->activate();
    brush->pen->width = 0.3f;
    brush->pen->positionNoise = 6.0f;
    brush->pen->noise = 30.0f;
    C2DMesh* stroke = drawOpenShape(brush, {{100, 100}, {400, 120}});
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(stroke->kind, 101);
    EXPECT_EQ(stroke->vertexCount(), 2);

    const QImage first = canvas->renderMeshesToImage({stroke});
    const QImage second = canvas->renderMeshesToImage({stroke});
    // The line climbs from y 100 to 120 over 300 pixels, so it passes near y 104 at x 165 and y
    // 116 at x 345, inside the two windows.
    EXPECT_GT(darkPixels(first, QRect(150, 90, 30, 40)), 0);
    EXPECT_GT(darkPixels(first, QRect(330, 100, 30, 40)), 0);
    EXPECT_EQ(darkPixels(first, QRect(200, 300, 100, 100)), 0);
    // The noise must come out the same on each render, or a stroke would change its look at every
    // repaint.
    EXPECT_EQ(first, second);
}

TEST_F(BrushTool, StrokeStartedOverSelectedShapesIsDrawnByThemAndLeavesThemWhenDeleted)
{
    C2DMeshRender* pen = tool(ToolKind::Pen);
    pen->activate();
    C2DMesh* shape = drawOpenShape(pen, {{100, 100}, {300, 100}, {200, 300}});
    // The selection has to exist before the stroke starts, as that is when the stroke is tied to
    // the shape.
    canvas->selectMeshPoints(shape, false, false, false);

    C2DMeshRender* brush = tool(ToolKind::Brush);
    brush->activate();
    brush->pen->width = 0.2f;
    C2DMesh* stroke = drawOpenShape(brush, {{20, 150}, {380, 150}});
    ASSERT_EQ(shape->brushes.size(), 1u);
    EXPECT_EQ(shape->brushes[0], stroke);
    ASSERT_EQ(stroke->brushOwners.size(), 1u);
    EXPECT_EQ(stroke->brushOwners[0], shape);
    EXPECT_EQ(stroke->brushes.size(), 0u);

    // The shape draws the stroke clipped to its outline; the stroke alone draws nothing.
    EXPECT_EQ(darkPixels(canvas->renderMeshesToImage({stroke}), QRect(0, 0, 400, 300)), 0);
    const QImage inShape = canvas->renderMeshesToImage({shape});
    // With straight lines between its points, the triangle spans x 125 to 275 at y 150. The first
    // window lies inside that span, the next two lie on the stroke but outside the shape.
    EXPECT_GT(darkPixels(inShape, QRect(190, 140, 20, 20)), 0);
    EXPECT_EQ(darkPixels(inShape, QRect(20, 140, 40, 20)), 0);
    EXPECT_EQ(darkPixels(inShape, QRect(340, 140, 40, 20)), 0);

    // Another shape holding it lets go too; a stroke held elsewhere stays.
    const auto append = [this](C2DMeshRender* t) {
        C2DMesh* mesh = t->createMesh();
        canvas->drawnMeshes()->append(mesh);
        return mesh;
    };
    C2DMesh* other = append(pen);
    other->addBrush(stroke);
    C2DMesh* otherStroke = append(brush);
    other->addBrush(otherStroke);

    canvas->deleteMesh(stroke, false);
    EXPECT_TRUE(shape->brushes.empty());
    // Deleting a stroke has to clear it from each owner's list, otherwise a shape would keep a
    // pointer to a deleted mesh.
    EXPECT_EQ(other->brushes, std::vector<C2DMesh*>{otherStroke});
    EXPECT_EQ(otherStroke->brushOwners, std::vector<C2DMesh*>{other});
}

TEST_F(BrushTool, StampsRunFromOnePointsPenToTheNextsInWidthAndTransparency)
{
    struct Case
    {
        const char* name;
        float endWidth;
        double endAlpha;
        bool endHasMoreInk;
    };
    const Case cases[] = {{"widening", 0.8f, 1.0, true}, {"fading", 0.3f, 0.05, false}};
    C2DMeshRender* brush = tool(ToolKind::Brush);
    brush->activate();
    for (const Case& c : cases) {
        brush->pen->width = 0.3f;
        C2DMesh* stroke = drawOpenShape(brush, {{100, 200}, {500, 200}});
        ASSERT_NE(stroke, nullptr);
        // Vertices carry their own pen settings, so this changes the stroke's end and leaves its
        // start at width 0.3.
        CPen* end = stroke->vertices.back()->pen;
        end->width = c.endWidth;
        QColor colour = end->color;
        colour.setAlphaF(c.endAlpha);
        end->color = colour;
        const QImage image = canvas->renderMeshesToImage({stroke});
        // Both windows lie 30 to 50 pixels in from their end of the stroke and reach 50 pixels to
        // either side of it, so their counts compare like with like.
        const int nearStart = darkPixels(image, QRect(130, 150, 20, 100));
        const int nearEnd = darkPixels(image, QRect(450, 150, 20, 100));
        EXPECT_GT(nearStart, 0) << c.name;
        if (c.endHasMoreInk)
            EXPECT_GT(nearEnd, nearStart) << c.name;
        else
            EXPECT_LT(nearEnd, nearStart) << c.name;
        canvas->deleteMesh(stroke, false);
    }
}

TEST_F(BrushTool, StrokeWhoseTextureIsUnknownDrawsNothing)
{
    C2DMeshRender* brush = tool(ToolKind::Brush);
    brush->activate();
    C2DMesh* stroke = drawOpenShape(brush, {{100, 100}, {400, 120}});
    // The texture is cleared on each vertex, since stamps take their settings from the vertices'
    // pens and not from the tool's.
    for (C2DVertex* v : stroke->vertices)
        v->pen->texture = nullptr;
    const QImage image = canvas->renderMeshesToImage({stroke});
    EXPECT_EQ(darkPixels(image, QRect(90, 80, 320, 60)), 0);
}

TEST_F(BrushTool, AngleKeysStepTheRotationAndCtrlTTogglesTheFill)
{
    C2DMeshRender* brush = tool(ToolKind::Brush);
    brush->activate();
    for (int i = 0; i < 3; ++i)
        brush->onKeyPress(Qt::Key_F8);
    // Each F8 adds 5, F9 takes 5 off, and F10 goes straight to 0 from any angle.
    EXPECT_FLOAT_EQ(brush->pen->angleInc, 15.0f);
    brush->onKeyPress(Qt::Key_F9);
    EXPECT_FLOAT_EQ(brush->pen->angleInc, 10.0f);
    brush->onKeyPress(Qt::Key_F10);
    EXPECT_FLOAT_EQ(brush->pen->angleInc, 0.0f);
    EXPECT_FALSE(brush->opaque);
    brush->simulateKeyPress(Qt::Key_T, true);
    EXPECT_TRUE(brush->opaque);
}
