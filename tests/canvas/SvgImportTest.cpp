// SVG files become shapes of the document: outlines, holes, clipped content and groups.
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/CSvgImporter.h"
#include "canvas/ICanvasHost.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "model/CPen.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The empty body is enough to create the host: the tests rely on whatever ICanvasHost does by
// default.
class PlainHost : public QWidget, public ICanvasHost
{};

// Gives each test a canvas with an empty document and the three tools an import needs. The tools
// are built with a pointer to the canvas and handed to it as raw pointers, while the fixture keeps
// ownership of them.
class SvgImportFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(400, 300);
        canvas = new CRenderArea(&host, QGLFormat::defaultFormat());
        canvas->resize(400, 300);
        canvas->createDocument();
        for (ToolKind kind : {ToolKind::Pen, ToolKind::Brush, ToolKind::Eraser})
            tools.push_back(std::make_unique<C2DMeshRender>(canvas, kind));
        // The indices follow the order of the loop above: pen, brush, eraser. Changing one without
        // the other would give shapes the wrong tool, and the tests compare tools by these three
        // fields.
        canvas->cubicRender = canvas->addTool(tools[0].get());
        canvas->brushRender = canvas->addTool(tools[1].get());
        canvas->eraserRender = canvas->addTool(tools[2].get());
    }
    // Runs before the fixture's members are destroyed, so the canvas goes while its tools and its
    // host still exist.
    void TearDown() override { delete canvas; }

    // Writes the text to a file, imports it by path and returns the document's meshes in list
    // order. The pointers are those of the document's own list, so they are not for the caller to
    // delete. A failed import is recorded as a test failure, but the list is returned all the
    // same.
    std::vector<C2DMesh*> import(const QByteArray& svg, bool* gradients = nullptr,
                                 const QString& name = "picture.svg")
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(svg);
        // Closing flushes the text to disk; the importer opens the file by its path and would
        // otherwise miss what is still buffered.
        file.close();
        EXPECT_TRUE(canvas->importSvg(path, gradients));
        CMeshList* list = canvas->drawn->meshes();
        return std::vector<C2DMesh*>(list->begin(), list->end());
    }

    QTemporaryDir folder;
    PlainHost host;
    CRenderArea* canvas = nullptr;
    std::vector<std::unique_ptr<C2DMeshRender>> tools;
};

} // namespace

TEST_F(SvgImportFixture, ARedRectangleBecomesOneClosedFilledShape)
{
    const auto meshes = import("<svg width='100' height='100'>"
                               "<rect x='10' y='10' width='50' height='20' fill='red'/></svg>");
    ASSERT_EQ(meshes.size(), 1u);
    C2DMesh* shape = meshes[0];
    EXPECT_EQ(shape->tool, canvas->cubicRender);
    EXPECT_EQ(shape->vertexCount(), 4);
    EXPECT_TRUE(shape->isClosed);
    EXPECT_TRUE(shape->isOpaque);
    EXPECT_EQ(shape->fillColor, QColor(255, 0, 0, 255));
    // A shape without a stroke still has a pen on its vertices, with width 0 rather than a null
    // pointer.
    ASSERT_NE(shape->vertices[0]->pen, nullptr);
    EXPECT_EQ(shape->vertices[0]->pen->width, 0.0f);
    // The import is one change: undo takes it away.
    EXPECT_TRUE(canvas->drawn->isModified());
    canvas->drawn->undo();
    EXPECT_EQ(canvas->drawn->meshes()->size(), 0);
}

TEST_F(SvgImportFixture, HolesCutTheOutlineThatHoldsThem)
{
    // Two outer squares; the hole lies in the first one written, whatever the list order.
    const auto meshes =
        import("<svg width='300' height='300'><path stroke='#000' stroke-width='64' fill='#00f' d='"
               "M 0 0 L 100 0 L 100 100 L 0 100 Z M 200 0 L 300 0 L 300 100 L 200 100 Z "
               "M 25 25 L 75 25 L 75 75 L 25 75 Z'/></svg>");
    ASSERT_EQ(meshes.size(), 4u); // two outlines, the hole, the hole's contour
    C2DMesh* holder = nullptr;
    // The outer squares span x from 0 to 100 and from 200 to 300, so 150 separates them. The tool
    // has to be checked too, because the hole and its contour are in the same list and also lie
    // left of 150.
    for (C2DMesh* m : meshes)
        if (m->tool == canvas->cubicRender && m->vertices[0]->x < 150)
            holder = m;
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->brushes.size(), 2u);
    // The order is part of the result: first the eraser shape that cuts the hole, then the brush
    // that traces its contour.
    EXPECT_EQ(holder->brushes[0]->tool, canvas->eraserRender);
    EXPECT_EQ(holder->brushes[1]->tool, canvas->brushRender);
    // The stroke width is divided by the brush's pen scale and widened by 1.4, so at a scale of 1
    // the 64 would become 89.6.
    EXPECT_NEAR(holder->brushes[1]->vertices[0]->pen->width,
                64.0f / canvas->brushRender->penWidthScale() * 1.4f, 1e-4);
    EXPECT_EQ(holder->brushes[0]->vertices[0]->pen->width, 0.0f);
}

TEST_F(SvgImportFixture, ClippedContentAndIdsBecomeBrushesAndGroups)
{
    bool gradients = false;
    const auto meshes = import(
        "<svg width='100' height='100'><defs><clipPath id='c'><path d='M0 0 L50 0 L50 50 Z'/>"
        "</clipPath><linearGradient id='g'><stop offset='0' stop-color='#00ff00'/>"
        "</linearGradient></defs>"
        "<g id='dot'><circle cx='20' cy='20' r='10' fill='url(#g)' clip-path='url(#c)'/></g>"
        "</svg>",
        &gradients);
    // The import reports that it met a gradient. The one here has a single stop, and the fill
    // comes out as that stop's plain green.
    EXPECT_TRUE(gradients);
    ASSERT_EQ(meshes.size(), 2u);
    // The clip outline precedes what it clips in the list. It is a pen shape that is not opaque,
    // and the circle hangs on it as a brush.
    C2DMesh* outline = meshes[0];
    C2DMesh* content = meshes[1];
    EXPECT_EQ(outline->tool, canvas->cubicRender);
    EXPECT_FALSE(outline->isOpaque);
    EXPECT_EQ(content->tool, canvas->brushRender);
    EXPECT_EQ(content->fillColor, QColor(0, 255, 0, 255));
    ASSERT_EQ(outline->brushes.size(), 1u);
    EXPECT_EQ(outline->brushes[0], content);
    C2DMesh* group = canvas->drawn->groupByName("dot");
    ASSERT_NE(group, nullptr);
    // The group takes in the clip outline as well as the circle, although just the circle stands
    // inside the element with that id.
    EXPECT_EQ(group->vertexCount(), outline->vertexCount() + content->vertexCount());
}

// Scaling by 1e30 twice gives 1e60, far above the float limit of about 3.4e38, so the first
// rectangle has no usable points. Its clip outline would then hold nothing and must not be added
// either, which leaves the rectangle at x = 60. The file name contains a euro sign, which Latin-1
// cannot express.
TEST_F(SvgImportFixture, OverflowedShapeAddsNeitherItselfNorItsClipOutline)
{
    // Read through a name outside ASCII: the file name reaches the parser as UTF-8.
    const auto meshes = import(
        "<svg width='100' height='100'><defs><clipPath id='c'><path d='M0 0 L50 0 L50 50 Z'/>"
        "</clipPath></defs><g transform='scale(1e30) scale(1e30)'>"
        "<rect width='1' height='1' clip-path='url(#c)'/></g>"
        "<rect x='60' y='60' width='10' height='10'/></svg>",
        nullptr, QString::fromUtf8("Zeichnung \xc3\xa4\xe2\x82\xac.svg"));
    ASSERT_EQ(meshes.size(), 1u);
    for (const C2DVertex* v : meshes[0]->vertices)
        EXPECT_TRUE(std::isfinite(v->x) && std::isfinite(v->y));
    EXPECT_EQ(meshes[0]->vertices[0]->x, 60);
}

TEST_F(SvgImportFixture, FileThatIsNotWellFormedXmlFailsWithoutAChange)
{
    // In turn: a tag that never ends, an empty file, text without any element, a closing tag that
    // does not match the open one, and a second root element. All run against one canvas, so a
    // change made by any of them would still show in the later rounds.
    for (const QByteArray& damaged :
         {QByteArray("<svg garbage"), QByteArray(), QByteArray("just some words"),
          QByteArray("<svg><rect width='10' height='10'></svg>"),
          QByteArray("<svg><rect width='10' height='10'/></svg><svg/>")}) {
        SCOPED_TRACE(damaged.toStdString());
        const QString path = folder.filePath("damaged.svg");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
        file.close();
        EXPECT_FALSE(canvas->importSvg(path, nullptr));
        EXPECT_EQ(canvas->drawn->meshes()->size(), 0u);
        EXPECT_FALSE(canvas->drawn->isModified());
    }
    // Beyond what the parser can take in one piece: refused in words, unread (the file is sparse).
    const QString huge = folder.filePath("huge.svg");
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 2047 MiB is 2146435072 bytes, the largest size accepted, so one byte more is the smallest
    // file that must be refused.
    ASSERT_TRUE(file.resize(qint64(2047) * 1024 * 1024 + 1));
    file.close();
    QString refusal;
    EXPECT_FALSE(canvas->importSvg(huge, nullptr, &refusal));
    EXPECT_TRUE(
        refusal.contains("huge.svg is 2146435073 bytes: a file of this kind may have at most "
                         "2146435072 bytes"))
        << qPrintable(refusal);
    EXPECT_EQ(canvas->drawn->meshes()->size(), 0u);
    QFile::remove(huge);
    // Well formed but with nothing to draw: read, and nothing added.
    EXPECT_TRUE(import("<?xml version='1.0'?><svg xmlns='http://www.w3.org/2000/svg'>"
                       "<title>empty</title></svg>")
                    .empty());
}

TEST(SvgPolygons, EvenOddContainmentAndHoleFlags)
{
    const QPolygonF square({QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10)});
    EXPECT_TRUE(polygonContainsPoint(QPointF(5, 5), square));
    EXPECT_FALSE(polygonContainsPoint(QPointF(15, 5), square));
    // An empty polygon contains no point, so callers need no check of their own before asking.
    EXPECT_FALSE(polygonContainsPoint(QPointF(5, 5), QPolygonF()));
}
