// A colour harmony recolours the shapes' fills and the page as one undo step.
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "colour/CColorPaletteWidget.h"
#include "colour/ColorHarmony.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "model/CPen.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Stands in for the main window: it keeps the last status text and page colour it was told, so a
// test can read them. The two other arguments of the message are ignored.
class StatusHost : public QWidget, public ICanvasHost
{
public:
    void showStatusMessage(const QString& text, int, bool) override { status = text; }
    void syncBackgroundColor(const QColor& colour) override { toolBarBackground = colour; }
    QString status;
    QColor toolBarBackground;
};

// Gives each test a canvas with a fresh document, a pen to make shapes with, and a red page at
// alpha 40.
class HarmonyFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        canvas = new CRenderArea(&host, QGLFormat::defaultFormat());
        canvas->createDocument();
        pen = std::make_unique<C2DMeshRender>(canvas, ToolKind::Pen);
        canvas->cubicRender = canvas->addTool(pen.get());
        canvas->drawn->backgroundColor = QColor(255, 0, 0, 40);
    }
    // The canvas goes first, while the host and the pen it was set up with still exist; those are
    // members and are destroyed after TearDown.
    void TearDown() override { delete canvas; }

    // Appends a shape of three points with the given fill and returns the pointer, through which
    // the tests read the new colour.
    C2DMesh* addShape(const QColor& fill)
    {
        C2DMesh* mesh = pen->createMesh();
        CPen vertexPen;
        for (int i = 0; i < 3; ++i)
            mesh->addVertex(float(10 * i), float(5 * i), &vertexPen, -1);
        mesh->fillColor = fill;
        canvas->drawn->meshes()->append(mesh);
        return mesh;
    }

    StatusHost host;
    CRenderArea* canvas = nullptr;
    std::unique_ptr<C2DMeshRender> pen;
};

} // namespace

TEST_F(HarmonyFixture, ComplementaryColoursKeepEachShapesOpacityAndUndoAtOnce)
{
    // Two shapes of equal colour must end equal. The complement adds 180 to the hue: red 0 becomes
    // 180, and blue 240 becomes 420, which wraps to 60.
    C2DMesh* a = addShape(QColor(255, 0, 0, 128));
    C2DMesh* b = addShape(QColor(255, 0, 0, 128));
    C2DMesh* c = addShape(QColor(0, 0, 255));
    ASSERT_TRUE(CColorPaletteWidget::applyColorHarmony(harmonizeByColorRules, Complementary, 0));
    EXPECT_EQ(a->fillColor.hslHue(), 180);
    EXPECT_EQ(a->fillColor.alpha(), 128);
    EXPECT_EQ(a->fillColor, b->fillColor);
    EXPECT_EQ(c->fillColor.hslHue(), 60);
    EXPECT_EQ(canvas->drawn->backgroundColor.hslHue(), 180);
    EXPECT_EQ(canvas->drawn->backgroundColor.alpha(), 40); // the page keeps its transparency
    EXPECT_EQ(host.toolBarBackground, canvas->drawn->backgroundColor); // the tool bar shows it
    EXPECT_EQ(host.status, QString("Color Harmonizer was applyed!"));

    // One undo must bring back both the fills and the page. The shape is fetched from the list
    // again, so the check does not depend on the undo keeping the same object.
    canvas->drawn->undo();
    EXPECT_EQ(canvas->drawn->meshes()->at(0)->fillColor, QColor(255, 0, 0, 128));
    EXPECT_EQ(canvas->drawn->backgroundColor, QColor(255, 0, 0, 40));
}

TEST_F(HarmonyFixture, OnlyTheSelectedShapesChangeAndUnknownSchemesFail)
{
    C2DMesh* chosen = addShape(QColor(0, 255, 0));
    C2DMesh* other = addShape(QColor(0, 0, 255));
    // With a whole shape selected, only that shape changes: green 120 becomes 300, while the other
    // shape and the page stay as they were.
    canvas->selectMeshPoints(chosen, false, false, false);
    ASSERT_TRUE(CColorPaletteWidget::applyColorHarmony(harmonizeByColorRules, Complementary, 0));
    EXPECT_EQ(chosen->fillColor.hslHue(), 300);
    EXPECT_EQ(other->fillColor, QColor(0, 0, 255));
    EXPECT_EQ(canvas->drawn->backgroundColor, QColor(255, 0, 0, 40));
    EXPECT_EQ(host.status, QString("Color Harmonizer was applyed only on selected objects!"));

    // Scheme 7 is unknown and is answered with false; the document still counts as modified from
    // the harmony applied before.
    EXPECT_FALSE(CColorPaletteWidget::applyColorHarmony(7, 0, 0));
    EXPECT_TRUE(canvas->drawn->isModified());
}

TEST_F(HarmonyFixture, SomePointsOfOneShapeSelectedChangeTheWholeDrawing)
{
    C2DMesh* touched = addShape(QColor(0, 255, 0));
    C2DMesh* other = addShape(QColor(0, 0, 255));
    canvas->drawn->meshes()->append(pen->createMesh()); // a shape without points selects nothing
    // One vertex of three does not make the shape selected, so the harmony falls back to the whole
    // drawing: 120 becomes 300, 240 becomes 60 and the page's 0 becomes 180.
    canvas->selectVertex(touched->vertices[0], false);
    ASSERT_TRUE(CColorPaletteWidget::applyColorHarmony(harmonizeByColorRules, Complementary, 0));
    EXPECT_EQ(touched->fillColor.hslHue(), 300);
    EXPECT_EQ(other->fillColor.hslHue(), 60);
    EXPECT_EQ(canvas->drawn->backgroundColor.hslHue(), 180);
    EXPECT_EQ(host.status, QString("Color Harmonizer was applyed!"));
}
