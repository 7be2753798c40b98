// The canvas's exports and file commands, as a user gets them: files on disk, their pixels, the
// boxes shown, and the document afterwards.
#include "DialogWatcher.h"
#include "support/FakeExportForms.h"

#include "base/CResolution.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/IExportForms.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/CPostEffects.h"
#include "tools/CToolFactory.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGLFormat>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Returns the one canvas that the tests in this process share, built by the static initialiser on
// the first call. Nothing deletes it, so whatever a test leaves on it, such as size, selection,
// edition mode, zoom or effects, is there for the next test. That is why tests put these back
// before they end.
CRenderArea* sharedCanvas()
{
    static CRenderArea* canvas = [] {
#ifdef LUMEVORA_TEST_LOW_PROFILE
        // A first start's settings choose the single-sampled profile.
        CLumevoraSettings::createInstance();
#endif
        CToolFactory::install();
        QGLFormat format;
        format.setAlpha(true);
        format.setStencil(true);
        auto* c = new CRenderArea(nullptr, format);
        c->resize(400, 300);
        // Some tests read back what is really on the screen, so the window must be exposed before
        // any of them runs. A timeout only prints a warning and the tests go on.
        c->show();
        if (!QTest::qWaitForWindowExposed(c))
            qWarning("the canvas was never shown");
        return c;
    }();
    return canvas;
}

class CanvasExportTest : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so the tests may use the document and
    // the folder without checking them again. gtest builds a new fixture for each test, so the
    // folder starts empty each time even though the canvas does not start fresh.
    void SetUp() override
    {
        canvas = sharedCanvas();
        ASSERT_NE(canvas->drawn, nullptr);
        ASSERT_TRUE(folder.isValid());
    }

    // Each test begins its document through this call, because the shared canvas still holds the
    // page of the test before it. Tests set frame range, effects and file path on canvas->drawn
    // after it, not before.
    void newPage(int width, int height, const QColor& background)
    {
        canvas->newDrawing(CResolution(QString(), width, height, 0), background);
    }

    // A black point-click pen line through the points, added to the document; null without pen.
    C2DMesh* addLine(const std::vector<QPointF>& points)
    {
        // Without the pen tool nothing has been added to the document yet, so returning null
        // leaves it unchanged. Callers assert on the result before they use it.
        C2DMeshRender* pen = canvas->toolById(100);
        if (!pen)
            return nullptr;
        C2DMesh* line = pen->createMesh();
        // The line joins the document's list while it is still empty and gets its points
        // afterwards. From then on the document holds it, and callers only borrow the returned
        // pointer.
        canvas->drawn->meshes()->append(line);
        CPen stroke;
        stroke.color = Qt::black;
        for (const QPointF p : points)
            line->addVertex(float(p.x()), float(p.y()), &stroke, -1);
        return line;
    }

    // Whether every pixel of the image has this colour (alpha included).
    static bool allPixels(const QImage& image, const QColor& colour)
    {
        // ARGB32 keeps the channels unmultiplied, in the form QColor::rgba() gives, and an image
        // without alpha becomes fully opaque. The comparison is exact, with no tolerance. An image
        // with no pixels passes, so callers assert its size or that it is not null first.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y)
            for (int x = 0; x < argb.width(); ++x)
                if (argb.pixel(x, y) != colour.rgba())
                    return false;
        return true;
    }

    // Borrowed from sharedCanvas() in SetUp; the fixture must not delete it.
    CRenderArea* canvas = nullptr;
    // Removed from disk with its contents when the fixture is destroyed, so each test can reuse
    // simple file names.
    QTemporaryDir folder;
    // Answers the boxes a test announces with expect() or expectFile() and lists those nobody
    // announced. An expectation has to be set before the call that opens the box, because the box
    // is answered while that call is still running.
    DialogWatcher dialogs;
};

TEST_F(CanvasExportTest, PageWiderThanTheTargetExportsWholeWithoutSeams)
{
    // Eighty pixels more than one render target holds, so the page cannot be drawn in a single
    // piece. With a target 1024 wide the page would be 1104.
    const int width = canvas->renderBackSize.width + 80;
    newPage(width, 40, Qt::white);
    FakeDrawingForm form;
    const QString path = folder.filePath("page.png");
    canvas->exportDrawing(path, &form);

    const QImage image(path);
    ASSERT_EQ(image.size(), QSize(width, 40));
    // The page is blank, so a gap, an overlap or a shifted tile would show as a pixel of another
    // colour. The expected colour is the form's and not the page's white: the export applies the
    // form's choice, and the document keeps it afterwards.
    EXPECT_TRUE(allPixels(image, form.background));
    EXPECT_EQ(form.finished, 1);
    EXPECT_EQ(canvas->drawn->targetPath, path);
    EXPECT_EQ(canvas->drawn->backgroundColor, form.background);
    EXPECT_FALSE(canvas->exportMode);
    EXPECT_TRUE(dialogs.unexpected().isEmpty()) << dialogs.unexpected().join(", ").toStdString();
}

TEST_F(CanvasExportTest, SaturationZeroExportsGrey)
{
    newPage(40, 30, Qt::white);
    canvas->drawn->postEffects.setSaturationEnabled(true);
    canvas->drawn->postEffects.setSaturationValue(0);
    FakeDrawingForm form;
    form.background = QColor(200, 40, 40);
    const QString path = folder.filePath("grey.png");
    canvas->exportDrawing(path, &form);
    // The canvas outlives this test, so the effect is switched off again before the results are
    // checked.
    canvas->drawn->postEffects.setSaturationEnabled(false);

    const QColor pixel = QImage(path).pixelColor(20, 15);
    // The expected grey is the weighted sum of the channels: 42.5 + 28.616 + 2.884 = 74. Weighing
    // the three channels equally would give about 93, far outside the tolerance of 2.
    const int grey = qRound(0.2125 * 200 + 0.7154 * 40 + 0.0721 * 40);
    EXPECT_NEAR(pixel.red(), grey, 2);
    EXPECT_NEAR(pixel.green(), grey, 2);
    EXPECT_NEAR(pixel.blue(), grey, 2);
    EXPECT_EQ(pixel.alpha(), 255);
}

TEST_F(CanvasExportTest, UnwritableTargetWarnsInsteadOfSucceeding)
{
    newPage(30, 20, Qt::white);
    FakeDrawingForm form;
    // The folder "missing" is never created, so the file cannot be opened for writing. The form
    // must still be told once that the export has finished, just as after a success.
    const QString path = folder.filePath("missing/page.png");
    dialogs.expect("could not be written", DialogWatcher::press("OK"));
    canvas->exportDrawing(path, &form);
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(form.finished, 1);
}

// The export of a selection is cut to the selected shape, also on an opaque page, where every
// pixel of the export is opaque; the page colour stays around the shape inside the cut.
TEST_F(CanvasExportTest, SelectionOnAnOpaquePageIsCutToTheSelectedShape)
{
    newPage(200, 100, Qt::white);
    // The two arms span 80 by 40 pixels. The size limits below start at exactly that and leave
    // less than 30 pixels for the stroke's width and any margin, so an export of the whole 200 by
    // 100 page fails.
    C2DMesh* line = addLine({QPointF(40, 30), QPointF(120, 30), QPointF(120, 70)});
    ASSERT_NE(line, nullptr);
    canvas->selectMeshPoints(line, false, false, false);
    FakeDrawingForm form;
    form.selectionOnly = true;
    const QString path = folder.filePath("selection.png");
    canvas->exportDrawing(path, &form);
    canvas->clearSelection();

    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 80);
    EXPECT_LT(image.width(), 110);
    EXPECT_GE(image.height(), 40);
    EXPECT_LT(image.height(), 70);
    // A quarter of the way along the bottom row lies below the horizontal arm and left of the
    // vertical one. In a 90 by 50 cut that is pixel (22, 49): inside the cut but off the line, so
    // it must show the page colour and be neither black nor transparent.
    EXPECT_EQ(image.pixelColor(image.width() / 4, image.height() - 1), form.background);
    EXPECT_TRUE(dialogs.unexpected().isEmpty()) << dialogs.unexpected().join(", ").toStdString();
}

TEST_F(CanvasExportTest, ShapesToImageRendersTheEmptyPageTransparent)
{
    newPage(50, 30, Qt::red);
    // An empty list draws no shape. The page is red, so a fully transparent result proves that
    // this route leaves the page's background out, unlike the exports to files.
    const QImage image = canvas->renderMeshesToImage({});
    ASSERT_EQ(image.size(), QSize(50, 30));
    EXPECT_TRUE(allPixels(image, QColor(0, 0, 0, 0)));
}

TEST_F(CanvasExportTest, PngSequenceNamesFilesByTheirAbsoluteFrame)
{
    newPage(16, 12, QColor(200, 10, 10));
    canvas->drawn->frameStart = 10;
    canvas->drawn->frameEnd = 12;
    FakeAnimationForm form;
    canvas->exportPngSequence("walk", folder.path(), &form);
    // Both ends of the range are exported, and the number in the name is the frame itself in six
    // digits, not a count from zero: frames 10 to 12 give 000010 to 000012. The check on 000013
    // catches a range that runs one frame too far.
    for (const char* name : {"walk000010.png", "walk000011.png", "walk000012.png"}) {
        const QImage image(folder.filePath(name));
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_TRUE(allPixels(image, QColor(200, 10, 10))) << name;
    }
    EXPECT_FALSE(QFile::exists(folder.filePath("walk000013.png")));
    // The export also records its choices in the document: the name given for the sequence and the
    // tab it belongs to.
    EXPECT_EQ(canvas->drawn->pngSequenceName, "walk");
    EXPECT_EQ(canvas->drawn->exportTab, 0);
}

TEST_F(CanvasExportTest, TranslucentPageComesOutInTheSameColourFromEveryExport)
{
    // Half transparent on purpose. If an export wrote colours still multiplied by their alpha, red
    // would come out near 100 (200 x 128 / 255) instead of 200, which an opaque page could not
    // reveal.
    const QColor page(200, 40, 40, 128);
    newPage(16, 12, page);
    // A range that starts and ends on frame 0 still holds one frame, so the sequence writes just
    // frame000000.png.
    canvas->drawn->frameStart = 0;
    canvas->drawn->frameEnd = 0;
    FakeAnimationForm animation;
    canvas->exportPngSequence("frame", folder.path(), &animation);
    FakeDrawingForm drawing;
    drawing.background = page;
    const QString single = folder.filePath("single.png");
    canvas->exportDrawing(single, &drawing);

    const QColor fromSequence = QImage(folder.filePath("frame000000.png")).pixelColor(8, 6);
    const QColor fromSingle = QImage(single).pixelColor(8, 6);
    for (const QColor& c : {fromSequence, fromSingle}) {
        EXPECT_NEAR(c.red(), 200, 2);
        EXPECT_NEAR(c.green(), 40, 2);
        EXPECT_NEAR(c.alpha(), 128, 1);
    }
}

TEST_F(CanvasExportTest, SpriteSheetTallerThanThePainterLimitKeepsItsLastCell)
{
    // 101 frames in one column of 4 x 330 cells: 33330 rows.
    newPage(4, 330, QColor(10, 200, 10));
    canvas->drawn->frameStart = 0;
    canvas->drawn->frameEnd = 100;
    FakeAnimationForm form;
    const QString path = folder.filePath("sheet.png");
    canvas->exportSpriteSheet(1, path, &form);
    const QImage sheet(path);
    ASSERT_EQ(sheet.size(), QSize(4, 101 * 330));
    // The last row, 33329, belongs to frame 100. Row 32768 is the first that no longer fits a
    // signed 16-bit coordinate and lies in the cell of frame 99, which starts at row 32670.
    // Checking both catches a sheet that is cut off at the limit as well as one that loses only
    // its end.
    EXPECT_EQ(sheet.pixelColor(2, 101 * 330 - 1), QColor(10, 200, 10));
    EXPECT_EQ(sheet.pixelColor(2, 32768), QColor(10, 200, 10));
    EXPECT_EQ(canvas->drawn->spriteSheetColumnCount, 1);
}

TEST_F(CanvasExportTest, CancelledSpriteSheetIsWrittenWithTheFramesDrawnSoFar)
{
    newPage(8, 6, QColor(10, 10, 200));
    canvas->drawn->frameStart = 10;
    canvas->drawn->frameEnd = 19;
    FakeAnimationForm form;
    // The form reports a cancel once two frames have been drawn, so only the first two cells get a
    // picture.
    form.cancelAfter = 2;
    const QString path = folder.filePath("cancelled.png");
    canvas->exportSpriteSheet(4, path, &form);
    const QImage sheet(path);
    // The sheet keeps the size of the full range: ten frames in four columns need three rows, so 4
    // x 8 by 3 x 6 pixels. Cells count from the start of the range, so frame 10 fills the cell at
    // x 0 and frame 11 the one at x 8. The third cell and the third row stay transparent.
    ASSERT_EQ(sheet.size(), QSize(32, 18));
    EXPECT_EQ(sheet.pixelColor(1, 1), QColor(10, 10, 200));
    EXPECT_EQ(sheet.pixelColor(9, 1), QColor(10, 10, 200));
    EXPECT_EQ(sheet.pixelColor(17, 1).alpha(), 0);
    EXPECT_EQ(sheet.pixelColor(1, 13).alpha(), 0);
}

TEST_F(CanvasExportTest, SpriteSheetOfAnEmptyFrameRangeSaysSoAndWritesNothing)
{
    newPage(8, 6, Qt::white);
    // The range runs backwards, so it holds no frame at all. The user must be told, and no empty
    // image may be left on disk.
    canvas->drawn->frameStart = 20;
    canvas->drawn->frameEnd = 10;
    FakeAnimationForm form;
    const QString path = folder.filePath("empty.png");
    dialogs.expect("ends before it starts", DialogWatcher::press("OK"));
    canvas->exportSpriteSheet(2, path, &form);
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(CanvasExportTest, SpriteSheetAimedAtAnUnwritableFileSaysSoBeforeRenderingAnyFrame)
{
    newPage(8, 6, Qt::white);
    canvas->drawn->frameStart = 0;
    canvas->drawn->frameEnd = 30;
    // A folder with the name of the target file makes the second path fail although its parent
    // exists. The first path fails because its parent does not exist.
    ASSERT_TRUE(QDir(folder.path()).mkdir("taken.png"));
    for (const QString& path :
         {folder.filePath("missing/sheet.png"), folder.filePath("taken.png")}) {
        FakeAnimationForm form;
        form.cancelAfter = 1000; // counts the questions, never cancels
        dialogs.expect("could not be written", DialogWatcher::press("OK"));
        canvas->exportSpriteSheet(2, path, &form);
        EXPECT_TRUE(dialogs.allAnswered()) << path.toStdString();
        // The cancel button is asked before each frame: no frame was begun.
        EXPECT_EQ(form.cancelQuestions, 0) << path.toStdString();
        // isFile() and not exists(), because the second path does exist, as a folder.
        EXPECT_FALSE(QFileInfo(path).isFile()) << path.toStdString();
        // The chosen path is kept in the document even though nothing could be written to it.
        EXPECT_EQ(canvas->drawn->spriteSheetPath, path);
    }
}

// The window is held unpainted while an animation renders; the frame box and the timeline must
// show the frame the export stopped on once it ends. A repaint merely asked for was seen lost in
// the program: the window stayed as it was until a tool change redrew it, whatever frame the
// user moved to.
TEST_F(CanvasExportTest, AnimationExportsRepaintTheWindowBeforeTheyReturn)
{
    // Counts the paint events that reach the window while its updates are enabled; one that
    // arrives while they are held would not show the final frame. Returning false passes every
    // event on, so counting changes nothing about the painting.
    struct PaintCounter : QObject
    {
        int paintsWithUpdates = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && static_cast<QWidget*>(watched)->updatesEnabled())
                ++paintsWithUpdates;
            return false;
        }
    };
    newPage(8, 6, Qt::white);
    canvas->drawn->frameStart = 0;
    canvas->drawn->frameEnd = 3;
    QWidget* window = canvas->window();
    // The unary plus turns each captureless lambda into a plain function pointer. Both entries
    // then have one type, which the deduced initializer list needs.
    const auto exports = {
        +[](CRenderArea* c, const QString& dir, IAnimationExportForm* f) {
            c->exportPngSequence("frame", dir, f);
        },
        +[](CRenderArea* c, const QString& dir, IAnimationExportForm* f) {
            c->exportSpriteSheet(2, dir + "/sheet.png", f);
        },
    };
    int kind = 0;
    for (const auto run : exports) {
        QCoreApplication::processEvents(); // nothing pending from before the export
        // The range has four frames, so 1000 lets the export run to its end while 2 stops it
        // partway. Both ways out must repaint.
        for (const int cancelAfter : {1000, 2}) {
            PaintCounter counter;
            window->installEventFilter(&counter);
            FakeAnimationForm form;
            form.cancelAfter = cancelAfter;
            run(canvas, folder.path(), &form);
            window->removeEventFilter(&counter);
            EXPECT_TRUE(window->updatesEnabled()) << kind;
            // No events are processed between the export's return and this check, so only paints
            // that happened inside the export count. A repaint that was merely queued would leave
            // the counter at zero.
            EXPECT_GT(counter.paintsWithUpdates, 0)
                << "export " << kind << ", cancel after " << cancelAfter;
        }
        ++kind;
    }
}

// A point placed at a screen position is drawn centred under it, at every zoom, near each corner
// of the canvas, with the effects off, the colour adjustments on, and the glare on: the frame is
// shown 1:1 in either rendering profile.
TEST_F(CanvasExportTest, APointIsDrawnCentredWhereItWasPlacedAtEveryZoomAndEffect)
{
    // Kept so that the shared canvas gets its old size back at the end.
    const QSize before = canvas->size();
    canvas->resize(900, 600);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas));
    newPage(4000, 2600, Qt::white); // covers the canvas at each zoom below
    CPostEffects& effects = canvas->drawn->postEffects;
    const auto effectsOff = [&effects] {
        effects.resetToDefaults();
    };
    const auto adjustments = [&effects] {
        effects.setSaturationEnabled(true);
        effects.setExposureEnabled(true);
        effects.setExposureValue(1.1f);
    };
    const auto glare = [&effects] {
        effects.setGlareEnabled(true);
        effects.setBrightThreshold(0.9f);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> looks = {
        {"effects off", effectsOff}, {"adjustments", adjustments}, {"glare", glare}};
    const QPoint places[] = {{30, 30}, {870, 30}, {30, 570}, {870, 570}, {450, 300}};
    constexpr int half = 5; // screen pixels from the centre to the square's edge

    for (const float zoom : {0.25f, 1.0f, 3.0f})
        for (const auto& [look, apply] : looks) {
            // Each look starts from the defaults, otherwise the adjustments would still be on when
            // the glare is tested.
            effectsOff();
            apply();
            canvas->zoom = zoom;
            canvas->panX = 7;
            canvas->panY = 3;
            std::vector<C2DMesh*> squares;
            for (const QPoint at : places) {
                // Inverts the view's mapping, screen = document x zoom + pan, for a corner given
                // in screen pixels from the place. At zoom 3, x 30 and dx -5 give (30 - 5 - 7) / 3
                // = 6, which is drawn at 6 x 3 + 7 = 25. The square therefore measures ten screen
                // pixels at every zoom.
                const auto doc = [&](int dx, int dy) {
                    return QPointF((at.x() + dx - canvas->panX) / zoom,
                                   (at.y() + dy - canvas->panY) / zoom);
                };
                squares.push_back(addLine(
                    {doc(-half, -half), doc(half, -half), doc(half, half), doc(-half, half)}));
                ASSERT_NE(squares.back(), nullptr);
                squares.back()->isClosed = true;
                squares.back()->isOpaque = true;
                squares.back()->fillColor = Qt::black;
                // Only the fill: a contour's stamps fall unevenly along it at a small zoom.
                for (C2DVertex* v : squares.back()->vertices)
                    v->pen->color = Qt::transparent;
            }
            canvas->refresh(true);
            canvas->repaint();
            // Reads the window from the screen, so the last step from the rendered frame to the
            // window is tested too. repaint() has painted synchronously before this.
            const QImage shown = QGuiApplication::primaryScreen()
                                     ->grabWindow(canvas->winId())
                                     .toImage()
                                     .convertToFormat(QImage::Format_ARGB32);
            // One grabbed pixel per widget pixel is needed here, since the places are used
            // directly as pixel positions below.
            ASSERT_EQ(shown.size(), canvas->size());
            for (const QPoint at : places) {
                // The centre of the dark pixels around the place, weighted by their darkness.
                double sum = 0, sumX = 0, sumY = 0;
                for (int y = at.y() - 3 * half; y <= at.y() + 3 * half; ++y)
                    for (int x = at.x() - 3 * half; x <= at.x() + 3 * half; ++x) {
                        // Black weighs 160, and anything with a grey of 160 or lighter weighs
                        // nothing. Partly covered edge pixels count in proportion, which lets the
                        // centre be measured more finely than one pixel.
                        const double dark = std::max(0, 160 - qGray(shown.pixel(x, y)));
                        sum += dark;
                        // The half moves from a pixel's index to its middle. A square covering
                        // pixels 25 to 34 averages 25.5 to 34.5, which is exactly the place at 30;
                        // without the half the result would be 29.5 and fail the tolerance of
                        // 0.35.
                        sumX += dark * (x + 0.5);
                        sumY += dark * (y + 0.5);
                    }
                const std::string where = std::string(look) + " at zoom " + std::to_string(zoom) +
                                          ", " + std::to_string(at.x()) + "," +
                                          std::to_string(at.y());
                ASSERT_GT(sum, 0) << where << ": nothing drawn";
                EXPECT_NEAR(sumX / sum, at.x(), 0.35) << where;
                EXPECT_NEAR(sumY / sum, at.y(), 0.35) << where;
            }
            // The page is made once for all rounds, so squares left behind would mix with those of
            // the next look or zoom.
            for (C2DMesh* square : squares)
                canvas->deleteMesh(square, false);
        }
    effectsOff();
    canvas->resize(before);
}

// A dark page with two bright shapes, and every post effect on: the glare spreads far from the
// shapes, so any export that runs it at another scale or cuts it at tile edges shows.
class GlowExportTest : public CanvasExportTest
{
protected:
    static constexpr QRgb page = 0xff10121c;

    // Runs even when an assertion ended the test early, so the strong effects never stay on for
    // the tests that follow.
    void TearDown() override { canvas->drawn->postEffects.resetToDefaults(); }

    void glowPage(int width, int height)
    {
        newPage(width, height, QColor(page));
        // One single frame, so a sequence writes one file and a sprite sheet holds one picture,
        // each comparable with the exported drawing.
        canvas->drawn->frameStart = 0;
        canvas->drawn->frameEnd = 0;
        CPostEffects& effects = canvas->drawn->postEffects;
        effects.setSaturationEnabled(true);
        effects.setSaturationValue(1.3f);
        effects.setExposureEnabled(true);
        effects.setExposureValue(1.1f);
        effects.setExposureGamma(1.2f);
        effects.setGlareEnabled(true);
        effects.setBrightThreshold(0.2f);
        effects.setBlurAmount(80);
        effects.setGlareMix(1.0f);
    }

    // A closed, filled pen shape in one colour through the points; null without pen.
    C2DMesh* addFilled(const std::vector<QPointF>& points, const QColor& colour)
    {
        C2DMesh* shape = addLine(points);
        if (!shape)
            return nullptr;
        shape->isClosed = true;
        shape->isOpaque = true;
        shape->fillColor = colour;
        // addLine() leaves a black contour; giving its vertices the fill's colour makes the whole
        // shape glow in one colour.
        for (C2DVertex* v : shape->vertices)
            v->pen->color = colour;
        return shape;
    }

    QImage sequenceFrame(bool superSampled)
    {
        FakeAnimationForm form;
        form.superSampling = superSampled;
        // Two names, so the plain and the supersampled frame do not overwrite each other in the
        // folder. Frame 0 makes the file plain000000.png or ss000000.png.
        const QString name = superSampled ? "ss" : "plain";
        canvas->exportPngSequence(name, folder.path(), &form);
        return QImage(folder.filePath(name + "000000.png"));
    }

    QImage spriteSheetCell()
    {
        FakeAnimationForm form;
        const QString path = folder.filePath("sheet.png");
        canvas->exportSpriteSheet(2, path, &form);
        // With one frame the picture stands in the first of the two columns. Cutting out one
        // page-sized cell gives an image of the same size as the other routes return.
        return QImage(path).copy(0, 0, canvas->drawn->width, canvas->drawn->height);
    }

    QImage drawing(bool superSampled, bool selectionOnly = false)
    {
        FakeDrawingForm form;
        form.background = QColor(page);
        form.superSampling = superSampled;
        form.selectionOnly = selectionOnly;
        // Each call reuses this file. The image is loaded into memory before returning, so a later
        // call does not change an earlier result.
        const QString path = folder.filePath("drawing.png");
        canvas->exportDrawing(path, &form);
        return QImage(path);
    }

    // Two measures of one comparison: the mean shows a shift over the whole picture, while the
    // percentile shows a smaller area that is far off and would vanish in the mean.
    struct Difference
    {
        double mean = 0;
        int percentile99 = 0;
    };

    // Over the colour channels of every pixel of two images of one size.
    static Difference differenceOf(const QImage& a, const QImage& b)
    {
        // After the conversion each scan line can be read as packed QRgb values. The loops run
        // over the size of the first image and index the second with it, so both must have the
        // same size; callers assert that first.
        const QImage x = a.convertToFormat(QImage::Format_ARGB32);
        const QImage y = b.convertToFormat(QImage::Format_ARGB32);
        // One bin for each possible difference of an 8-bit channel, 0 to 255.
        std::vector<int> counts(256, 0);
        qint64 sum = 0;
        qint64 total = 0;
        for (int row = 0; row < x.height(); ++row) {
            const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
            const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
            for (int column = 0; column < x.width(); ++column) {
                for (const int d : {std::abs(qRed(p[column]) - qRed(q[column])),
                                    std::abs(qGreen(p[column]) - qGreen(q[column])),
                                    std::abs(qBlue(p[column]) - qBlue(q[column]))}) {
                    ++counts[size_t(d)];
                    sum += d;
                    ++total;
                }
            }
        }
        Difference result;
        result.mean = total ? double(sum) / double(total) : 0;
        qint64 below = 0;
        // Walks up the bins until they hold at least 99 percent of all channel values; the
        // condition itself adds each bin once. With 300 values the goal is 297: bins of 290, 5 and
        // 5 add up to 290, 295 and 300, so the result is 2. Without any values it stops at 0.
        while (result.percentile99 < 255 &&
               (below += counts[size_t(result.percentile99)]) < total * 99 / 100)
            ++result.percentile99;
        return result;
    }

    // The largest difference between the pixels of one row `period` pixels apart, over the
    // columns from..to.
    static int largestChangeOverPeriod(const QImage& image, int row, int period, int from, int to)
    {
        int largest = 0;
        for (int x = from; x < to; ++x) {
            const QColor a = image.pixelColor(x, row);
            const QColor b = image.pixelColor(x + period, row);
            largest = std::max({largest, std::abs(a.red() - b.red()),
                                std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
        }
        return largest;
    }
};

TEST_F(GlowExportTest, SuperSampledExportsGlowAsFarAsThePlainExport)
{
    glowPage(640, 360);
    C2DMesh* square =
        addFilled({QPointF(120, 120), QPointF(220, 120), QPointF(220, 220), QPointF(120, 220)},
                  QColor(255, 250, 235));
    ASSERT_NE(square, nullptr);
    ASSERT_NE(
        addFilled({QPointF(420, 90), QPointF(520, 260), QPointF(360, 250)}, QColor(120, 230, 255)),
        nullptr);
    const QImage plain = sequenceFrame(false);
    ASSERT_EQ(plain.size(), QSize(640, 360));
    // The glow reaches well beyond the shapes in the plain export.
    EXPECT_GT(qGray(plain.pixel(260, 170)), qGray(page) + 20);

    const struct
    {
        const char* route;
        QImage image;
    } exports[] = {{"PNG sequence", sequenceFrame(true)},
                   {"sprite sheet", spriteSheetCell()},
                   {"picture", drawing(true)}};
    for (const auto& e : exports) {
        ASSERT_EQ(e.image.size(), plain.size()) << e.route;
        const Difference d = differenceOf(e.image, plain);
        EXPECT_LE(d.mean, 2.0) << e.route;
        EXPECT_LE(d.percentile99, 16) << e.route;
    }

    // A selection is cut from the page once the effects have run over all of it.
    canvas->selectMeshPoints(square, false, false, false);
    // Both cuts come from the same selection, so they differ only in supersampling. Their sizes
    // must match before their pixels can be compared.
    const QImage plainSelection = drawing(false, true);
    const QImage superSampledSelection = drawing(true, true);
    canvas->clearSelection();
    ASSERT_EQ(superSampledSelection.size(), plainSelection.size());
    EXPECT_LE(differenceOf(superSampledSelection, plainSelection).mean, 2.0);
}

TEST_F(GlowExportTest, SuperSampledGlowRunsOnAcrossTileEdges)
{
    // Wider than one target even at the page's own scale: the 4x render has five columns of
    // tiles, and the effects themselves need more than one target.
    const int width = canvas->renderBackSize.width + 300;
    // Each dot is 30 wide, which leaves gaps of 40 for the glow to fill.
    const int period = 70;
    glowPage(width, 160);
    // A row of equal dots: their glow repeats exactly, unless a tile edge cuts it somewhere.
    for (int x = 10; x + 30 < width; x += period)
        ASSERT_NE(
            addFilled({QPointF(x, 60), QPointF(x + 30, 60), QPointF(x + 30, 90), QPointF(x, 90)},
                      Qt::white),
            nullptr);
    const struct
    {
        const char* route;
        QImage image;
    } exports[] = {{"picture", drawing(true)}, {"sprite sheet", spriteSheetCell()}};
    for (const auto& e : exports) {
        ASSERT_EQ(e.image.width(), width) << e.route;
        // Row 75 runs through the middle of the dots, rows 100 and 120 through the glow 10 and 30
        // pixels below them. The outer 100 columns on both sides are left out, because dots near
        // the ends lack neighbours on one side and their glow does not repeat. The last column
        // read is width - 101.
        for (const int row : {75, 100, 120})
            EXPECT_LE(largestChangeOverPeriod(e.image, row, period, 100, width - 100 - period), 2)
                << e.route << " row " << row;
        // Between two dots the glow lifts the page well above its level far below them.
        EXPECT_GT(qGray(e.image.pixel(width / 2, 75)), qGray(e.image.pixel(width / 2, 155)) + 8)
            << e.route;
    }
}

// Adds nothing to its base. gtest uses the class name as the suite name, so the file commands can
// be run apart from the exports.
class CanvasFilesTest : public CanvasExportTest
{};

TEST_F(CanvasFilesTest, SaveAsAddsTheExtensionAndOpenRestoresThePage)
{
    newPage(120, 80, QColor(1, 2, 3));
    const QString chosen = folder.filePath("drawing");
    // The path is chosen without an extension; the canvas has to add it both to the file on disk
    // and to the path it remembers.
    dialogs.expectFile(chosen);
    ASSERT_TRUE(canvas->saveDrawnAs());
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(canvas->drawn->filePath, chosen + ".lmv");
    ASSERT_TRUE(QFile::exists(chosen + ".lmv"));

    // Replaces the page with one of another size and colour, so the values checked after loading
    // can only come from the file.
    newPage(50, 50, Qt::white);
    canvas->loadDrawn(chosen + ".lmv");
    EXPECT_EQ(canvas->drawn->width, 120);
    EXPECT_EQ(canvas->drawn->height, 80);
    EXPECT_EQ(canvas->drawn->backgroundColor, QColor(1, 2, 3));
    EXPECT_EQ(canvas->drawn->filePath, chosen + ".lmv");

    // A second save goes to the same file without any question.
    ASSERT_TRUE(canvas->saveDrawn());
    EXPECT_TRUE(dialogs.unexpected().isEmpty()) << dialogs.unexpected().join(", ").toStdString();
}

TEST_F(CanvasFilesTest, CorruptFileIsRefusedAndTheOpenDocumentSurvives)
{
    newPage(64, 48, QColor(9, 9, 9));
    const QString good = folder.filePath("good.lmv");
    // With a path already set, saveDrawn() writes there and opens no file dialog.
    canvas->drawn->filePath = good;
    ASSERT_TRUE(canvas->saveDrawn());

    const QString corrupt = folder.filePath("corrupt.lmv");
    QFile file(corrupt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("LMV23 this is not a drawing");
    file.close();

    dialogs.expect("This is not my day!", DialogWatcher::press("OK"));
    canvas->loadDrawn(corrupt);
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(canvas->drawn->filePath, good);
    EXPECT_EQ(canvas->drawn->width, 64);

    // Saving after the refused load shows which file the document still belongs to. Had it taken
    // over the refused path, this save would overwrite that file, and the bytes compared below
    // would differ.
    ASSERT_TRUE(canvas->saveDrawn());
    QFile again(corrupt);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("LMV23 this is not a drawing"));
}

namespace {

// A document that names a shape of a kind no tool has, the rest of its record zeros.
QByteArray documentWithUnknownShapeKind(qint32 kind)
{
    // The header is raw text, kept out of the stream because QDataStream would put a length in
    // front of a byte array. The same holds for the trailing zeros, which are joined on at the
    // end.
    QByteArray bytes("LMV22");
    QByteArray body;
    QDataStream stream(&body, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    // The casts fix each field's width, and order and width both matter to the reader: 8 + 8 + 1 +
    // 4 bytes come first, so the kind starts at byte 26 of the file, after the five of the header.
    stream << qint64(0) << qint64(1) << true << qint32(0) << kind;
    return bytes + body + QByteArray(64, '\0');
}

} // namespace

// The box of a failed open or import names the file and why it could not be read.
TEST_F(CanvasFilesTest, AFailedOpenSaysWhyInItsBox)
{
    newPage(64, 48, QColor(9, 9, 9));
    const struct
    {
        const char* name;
        QByteArray bytes; // empty: a folder stands where the file should be
        const char* cause;
    } cases[] = {
        {"newer.lmv", "LMV23 this is not a drawing", "newer version of Lumevora (format 23)"},
        {"kind.lmv", documentWithUnknownShapeKind(4242), "does not know (4242)"},
        {"short.lmv", "LMV22abc", "ends early or is damaged"},
        {"text.lmv", "this is not a drawing", "not a Lumevora document"},
        {"folder.lmv", QByteArray(), "could not be opened"},
    };
    // Each file is tried by opening and then by importing; the two must give the same cause, while
    // only the import reports its failure as a return value.
    for (const auto& c : cases) {
        const QString path = folder.filePath(c.name);
        if (c.bytes.isEmpty()) {
            ASSERT_TRUE(QDir(folder.path()).mkdir(c.name));
        } else {
            // The file is closed at the end of this block, so all its bytes are on disk before the
            // canvas reads it.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        for (bool import : {false, true}) {
            QString told;
            dialogs.expect("This is not my day!", [&told](QWidget* box) {
                // The text has to be taken before OK is pressed, since the box closes then. The
                // cast relies on the box being a QMessageBox.
                told = static_cast<QMessageBox*>(box)->text();
                DialogWatcher::press("OK")(box);
            });
            if (import)
                EXPECT_FALSE(canvas->importDrawn(path, false, -1, false, false, true));
            else
                canvas->loadDrawn(path);
            EXPECT_TRUE(dialogs.allAnswered()) << c.name;
            EXPECT_TRUE(told.contains(path)) << told.toStdString();
            EXPECT_TRUE(told.contains(c.cause)) << told.toStdString();
        }
    }
}

TEST_F(CanvasFilesTest, ImportingTwiceSelectsOnlyTheSecondImport)
{
    newPage(100, 100, Qt::white);
    ASSERT_NE(addLine({QPointF(10, 10), QPointF(60, 10), QPointF(30, 50)}), nullptr);
    const QString shape = folder.filePath("triangle.lmv");
    canvas->drawn->filePath = shape;
    ASSERT_TRUE(canvas->saveDrawn());

    newPage(100, 100, Qt::white);
    canvas->importDrawn(shape, false, -1, false, false, true);
    canvas->importDrawn(shape, false, -1, false, false, true);
    const CMeshList* meshes = canvas->drawn->meshes();
    ASSERT_EQ(meshes->count(), 2);
    const std::vector<C2DVertex*>& selected = canvas->selectionMesh->vertices;
    // Three vertices and not six: the second import must drop the selection made by the first.
    // Both imports have the same shape, so the owner is checked to tell which of them is selected.
    ASSERT_EQ(selected.size(), 3u);
    for (C2DVertex* v : selected)
        EXPECT_EQ(v->owner, meshes->at(1));
    EXPECT_TRUE(canvas->editionMode);
    EXPECT_TRUE(dialogs.unexpected().isEmpty()) << dialogs.unexpected().join(", ").toStdString();
    // Importing has switched the edition mode on and left a selection, and both would carry over
    // to the next test on the shared canvas.
    canvas->setEditionMode(false);
    canvas->clearSelection();
}

TEST_F(CanvasFilesTest, OverwriteRefusedLeavesTheNewDrawingWithoutPath)
{
    newPage(20, 20, Qt::white);
    // Without a path saveDrawn() has to ask for one, which leads to the file dialog and then to
    // the question about the existing file.
    canvas->drawn->filePath.clear();
    const QString existing = folder.filePath("taken.lmv");
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();

    dialogs.expectFile(existing);
    dialogs.expect("already exists", DialogWatcher::press("No"));
    EXPECT_FALSE(canvas->saveDrawn());
    EXPECT_TRUE(dialogs.allAnswered());
    // The refused path must not be remembered, or the next save would go to that file.
    EXPECT_TRUE(canvas->drawn->filePath.isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep me"));
}

} // namespace

TEST_F(CanvasFilesTest, ImportedRingKeepsBothItsHoleAndTheDotInsideIt)
{
    // One path: a round ring (four quarter curves each way) and a square near the hole's rim,
    // inside the round hole but outside the diamond of the hole's four on-curve points.
    newPage(100, 100, QColor(255, 255, 255, 0));
    const QString path = folder.filePath("target.svg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg width='100' height='100'><path fill='#ff0000' d='"
               "M100 50 C100 77.6 77.6 100 50 100 C22.4 100 0 77.6 0 50 C0 22.4 22.4 0 50 0 "
               "C77.6 0 100 22.4 100 50 Z "
               "M90 50 C90 72.1 72.1 90 50 90 C27.9 90 10 72.1 10 50 C10 27.9 27.9 10 50 10 "
               "C72.1 10 90 27.9 90 50 Z M74 28 H80 V34 H74 Z'/></svg>");
    file.close();
    ASSERT_TRUE(canvas->importSvg(path, nullptr));

    const QImage image = canvas->renderMeshesToImage({}).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.pixelColor(50, 5), QColor(255, 0, 0));  // the ring
    EXPECT_EQ(image.pixelColor(50, 50).alpha(), 0);         // its hole
    // From the centre this pixel is 27 to the right and 19 up, about 33 away and so within the
    // hole's radius of 40. But 27 + 19 = 46 exceeds the 40 that the diamond reaches, so code that
    // judged the hole by its on-curve points alone would place the square outside it.
    EXPECT_EQ(image.pixelColor(77, 31), QColor(255, 0, 0)); // the square inside the hole
}
