// What every export writes, checked against renders made in the same run, so that the check
// holds whatever the GL driver and processor give in the last bits of a pixel:
// - a frame the canvas renders in one tile must be written exactly as the plain render and
//   read-back gives it: PNG files byte for byte as that render is encoded at the default level,
//   and videos byte for byte as the video writer makes them from those renders;
// - a super-sampled frame rendered in several tiles, and the page effects run in overlapping
//   windows, must match the same export made by a canvas whose target holds the whole render in
//   one tile and the whole page in one window.
#include "support/FakeExportForms.h"

#include "animation/CVideoExportWriter.h"
#include "base/CResolution.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "model/C2DKeyFrame.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/CPostEffects.h"
#include "tools/CToolFactory.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGLFormat>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

namespace {

// Frames are loaded as the main window loads them; videos go to the program's own writer.
class ExportHost : public QWidget, public ICanvasHost
{
public:
    CRenderArea* canvas = nullptr;

    void goToFrame(long frame, bool, bool, bool, bool) override
    {
        canvas->drawn->setCurrentFrame(int(frame));
    }
    std::unique_ptr<IVideoFrameSink> createVideoSink(const CVideoSinkParams& params) override
    {
        auto writer = std::make_unique<CVideoExportWriter>(params);
        writer->setPageColor(canvas->drawn->backgroundColor);
        return writer;
    }
};

// A canvas in its own window; `target` replaces the screen-sized render targets when given.
std::unique_ptr<ExportHost> makeCanvas(const CRenderBackSize& target = {})
{
    QGLFormat format;
    format.setAlpha(true);
    format.setStencil(true);
    auto host = std::make_unique<ExportHost>();
    host->resize(400, 300);
    host->canvas = new CRenderArea(host.get(), format);
    if (target.width > 0)
        host->canvas->renderBackSize = target; // read once, when GL starts
    host->canvas->setGeometry(0, 0, 400, 300);
    host->show();
    if (!QTest::qWaitForWindowExposed(host.get()) || !host->canvas->drawn)
        return nullptr;
    return host;
}

// Three translucent filled shapes with outlines along the page's middle, and a fourth centred
// on `across` (the corner where the tiles of a super-sampled page meet), every point moving over
// three frames.
void addScene(CRenderArea& canvas, float width, float height, QPointF across)
{
    const QColor fills[] = {QColor(30, 160, 220, 170), QColor(240, 200, 20, 255),
                            QColor(20, 200, 90, 90), QColor(120, 40, 200, 200)};
    const QPointF centres[] = {{width * 0.25, height * 0.5},
                               {width * 0.5, height * 0.5},
                               {width * 0.75, height * 0.5},
                               across};
    CPen pen;
    pen.width = pen.minWidth = pen.maxWidth = 3.0f;
    pen.setSizeDynamicsEnabled(false);
    for (int s = 0; s < 4; ++s) {
        C2DMesh* mesh = canvas.toolById(100)->createMesh();
        mesh->isClosed = true;
        mesh->isOpaque = true;
        mesh->fillColor = fills[s];
        mesh->foregroundColor = QColor(20 + 60 * s, 20, 60, 220);
        pen.color = mesh->foregroundColor;
        const float cx = float(centres[s].x());
        const float cy = float(centres[s].y());
        const float r = height * 0.3f;
        for (int p = 0; p < 7; ++p) {
            const float a = 6.2831853f * float(p) / 7.0f;
            C2DVertex* v =
                mesh->addVertex(cx + r * std::cos(a), cy + r * 0.8f * std::sin(a), &pen, -1);
            v->keyFrames.resize(3);
            for (int f = 0; f < 3; ++f) {
                C2DKeyFrame& key = v->keyFrames[f];
                key.x = v->x + 0.1f * r * float(f) * std::cos(a + float(s));
                key.y = v->y + 0.1f * r * float(f);
                key.cp1 = {key.x, key.y};
                key.cp2 = {key.x, key.y};
                key.width = 3.0f;
                key.alpha = 1.0f;
            }
        }
        canvas.drawn->meshes()->append(mesh);
    }
    canvas.drawn->frameStart = 0;
    canvas.drawn->frameEnd = 2;
    canvas.drawn->setCurrentFrame(0);
}

void newScene(CRenderArea& canvas, int width, int height, const QColor& page, QPointF across)
{
    canvas.newDrawing(CResolution(QString(), width, height, 0), page);
    addScene(canvas, float(width), float(height), across);
}

// A frame of the page as the plain path renders it in one tile and reads it back, upright and
// premultiplied, with the post effects on the tile.
QImage plainRender(CRenderArea& canvas, int frame, const QColor& background)
{
    canvas.drawn->setCurrentFrame(frame);
    QImage image(canvas.drawn->width, canvas.drawn->height, QImage::Format_RGBA8888_Premultiplied);
    canvas.renderTiles(1, image, {background, true, true, {}, {}, true, false});
    return image;
}

// Every frame of the scene's three, as plainRender gives them.
std::vector<QImage> plainRenders(CRenderArea& canvas, const QColor& background)
{
    std::vector<QImage> frames;
    for (int frame = 0; frame < 3; ++frame)
        frames.push_back(plainRender(canvas, frame, background));
    return frames;
}

// A picture as every export has always stored it: straight alpha at zlib's default level.
QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG", -1);
    return bytes;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

// How far two pictures of the same size are apart, in levels of straight ARGB: over single
// pixels, and over the mean of each 8 x 8 block, which a moved tile or a lost effect raises
// along a whole edge while a pixel that rounded the other way hardly moves it.
struct PictureDifference
{
    int pixelsOff = 0;
    int largest = 0;
    double worstBlockMean = 0;
};

PictureDifference differenceOf(const QImage& one, const QImage& other)
{
    constexpr int block = 8;
    const QImage a = one.convertToFormat(QImage::Format_ARGB32);
    const QImage b = other.convertToFormat(QImage::Format_ARGB32);
    PictureDifference difference;
    for (int top = 0; top < a.height(); top += block)
        for (int left = 0; left < a.width(); left += block) {
            int sum = 0;
            int count = 0;
            for (int y = top; y < std::min(top + block, a.height()); ++y)
                for (int x = left; x < std::min(left + block, a.width()); ++x) {
                    const QRgb p = a.pixel(x, y);
                    const QRgb q = b.pixel(x, y);
                    const int off =
                        std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                  std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
                    difference.pixelsOff += off > 0;
                    difference.largest = std::max(difference.largest, off);
                    sum += off;
                    ++count;
                }
            difference.worstBlockMean = std::max(difference.worstBlockMean, double(sum) / count);
        }
    return difference;
}

std::ostream& operator<<(std::ostream& out, const PictureDifference& d)
{
    return out << d.pixelsOff << " pixels off, by at most " << d.largest
               << " levels; worst 8 x 8 block mean " << d.worstBlockMean;
}

// The file holds exactly the reference's pixels, stored as every export stores a picture.
void expectWrittenAs(const QString& path, const QImage& reference)
{
    const QImage written(path);
    ASSERT_EQ(written.size(), reference.size()) << path.toStdString();
    const PictureDifference difference = differenceOf(written, reference);
    EXPECT_EQ(difference.pixelsOff, 0) << path.toStdString() << ": " << difference;
    EXPECT_TRUE(bytesOf(path) == pngOf(written)) << path.toStdString() << ": other PNG encoding";
}

// The rendering profile of every canvas of the run, chosen as a user's settings choose it:
// multisampled targets, or single-sampled ones behind the anti-aliasing filter.
void chooseRenderingProfile()
{
    if (CLumevoraSettings::instance)
        return;
#ifdef LUMEVORA_TEST_LOW_PROFILE
    const bool highProfile = false;
#else
    const bool highProfile = true;
#endif
    QSettings(CLumevoraSettings::settingsFilePath(), QSettings::IniFormat)
        .setValue("useHighProfileRendering", highProfile);
    CLumevoraSettings::createInstance();
}

// Each test holds one canvas at a time: a canvas started while another lives leaves the first
// drawing every shape at the wrong place.
class ExportBytes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chooseRenderingProfile();
        CToolFactory::install();
        ASSERT_TRUE(folder.isValid());
        tiled = makeCanvas();
        ASSERT_NE(tiled, nullptr);
        screen = tiled->canvas->renderBackSize;
    }

    // A page of 2 x 2 tiles when super-sampled on the screen-sized targets, with a shape on the
    // corner where they meet.
    void newTiledScene(CRenderArea& canvas) const
    {
        newScene(canvas, screen.width / 4 + 40, screen.height / 4 + 30, page,
                 QPointF(screen.width / 4, screen.height / 4));
    }
    // Wider than a screen-sized target: its glare runs there in two overlapping windows, and
    // the third shape lies across the edge of the first.
    int glarePageWidth() const { return (screen.width - 10) * 4 / 3; }
    void newGlareScene(CRenderArea& canvas) const
    {
        newScene(canvas, glarePageWidth(), 40, page, QPointF(-100, -100));
        canvas.drawn->postEffects.setGlareEnabled(true);
        canvas.drawn->postEffects.setBlurAmount(20);
    }
    QString file(const QString& name) const { return QDir(folder.path()).filePath(name); }

    const QColor page = QColor(200, 40, 40, 128);
    QTemporaryDir folder;
    std::unique_ptr<ExportHost> tiled; // on the program's screen-sized targets
    CRenderBackSize screen;
};

} // namespace

// The references are rendered just before each export, after what the export itself comes
// after: under one software renderer the saturation pass gave 3 of 30000 pixels one level apart
// once the screen had been drawn with it in between.
TEST_F(ExportBytes, FramesInOneTileAreWrittenExactlyAsTheCanvasRendersThem)
{
    CRenderArea& canvas = *tiled->canvas;
    newScene(canvas, 200, 150, page, QPointF(100, 75));
    const std::vector<QImage> frames = plainRenders(canvas, page);
    FakeAnimationForm sequence;
    canvas.exportPngSequence("plain", folder.path(), &sequence);
    for (int frame = 0; frame < 3; ++frame)
        expectWrittenAs(file(QString("plain%1.png").arg(frame, 6, 10, QChar('0'))), frames[frame]);

    FakeDrawingForm drawing;
    drawing.background = QColor(10, 90, 30, 200);
    const QImage picture = plainRender(canvas, 1, drawing.background);
    canvas.exportDrawing(file("picture.png"), &drawing);
    expectWrittenAs(file("picture.png"), picture);

    const QImage unsaturated = plainRender(canvas, 0, drawing.background);
    canvas.drawn->postEffects.setSaturationEnabled(true);
    canvas.drawn->postEffects.setSaturationValue(0.3f);
    canvas.drawn->frameEnd = 0;
    const QImage saturated = plainRender(canvas, 0, drawing.background);
    canvas.exportPngSequence("saturated", folder.path(), &sequence);
    expectWrittenAs(file("saturated000000.png"), saturated);
    // The effect shows: the check above would see it lost.
    EXPECT_GT(differenceOf(saturated, unsaturated).worstBlockMean, 10);
}

TEST_F(ExportBytes, VideosCarryExactlyTheFramesTheCanvasRenders)
{
    CRenderArea& canvas = *tiled->canvas;
    newScene(canvas, 64, 48, page, QPointF(32, 24));
    const std::vector<QImage> frames = plainRenders(canvas, page);
    for (const int codec : {int(CVideoExportWriter::Mjpg), int(CVideoExportWriter::Nv12)}) {
        FakeAnimationForm video;
        video.codec = codec;
        video.quality = 90;
        const QString name = QString("film%1.avi").arg(codec);
        canvas.exportAviVideo(file(name), &video);

        CVideoSinkParams params;
        params.path = file("reference.avi");
        params.codec = codec;
        params.width = 64;
        params.height = 48;
        params.fps = float(canvas.drawn->frameRate);
        params.frameCount = 3;
        params.quality = 90;
        {
            CVideoExportWriter reference(params);
            reference.setPageColor(page);
            for (const QImage& frame : frames)
                ASSERT_TRUE(reference.writeFrame(frame));
            ASSERT_TRUE(reference.close());
        }
        const QByteArray film = bytesOf(file(name));
        EXPECT_GT(film.size(), 64 * 48);
        EXPECT_TRUE(film == bytesOf(params.path)) << name.toStdString() << " differs";
    }
}

// The single-tile canvas's files are the reference. The shapes lie at other places within its
// targets, and the driver rounds their edges a little differently there: measured under two
// software renderers and both profiles, up to two hundred edge pixels 1 or 2 levels apart, no
// 8 x 8 block more than 0.22 off on average. A tile or a window's glare put one pixel of the
// render off its place already gave blocks 8 to 40 levels off, a tile in the wrong row 255.
TEST_F(ExportBytes, TilesAndEffectWindowsWriteWhatOneTileAndOneWindowWould)
{
    FakeAnimationForm superSampled;
    superSampled.superSampling = true;
    FakeDrawingForm drawing;
    drawing.background = page;
    drawing.superSampling = true;
    const auto exportAll = [&](CRenderArea& canvas, const QString& prefix) {
        newTiledScene(canvas);
        canvas.drawn->frameEnd = 0;
        canvas.exportPngSequence(prefix + "ssaa", folder.path(), &superSampled);
        canvas.drawn->frameEnd = 2;
        canvas.exportSpriteSheet(2, file(prefix + "sheet.png"), &superSampled);
        canvas.drawn->postEffects.setSaturationEnabled(true);
        canvas.drawn->postEffects.setSaturationValue(0.3f);
        canvas.drawn->frameEnd = 0;
        canvas.exportPngSequence(prefix + "ssaa-saturated", folder.path(), &superSampled);
        newGlareScene(canvas);
        canvas.exportDrawing(file(prefix + "glare.png"), &drawing);
    };
    exportAll(*tiled->canvas, "tiled-");
    tiled.reset();
    // Wide enough for the glare page in one window, high enough for the super-sampled page in
    // one tile.
    const std::unique_ptr<ExportHost> whole =
        makeCanvas({std::max(screen.width + 160, glarePageWidth() + 4), screen.height + 120});
    ASSERT_NE(whole, nullptr);
    exportAll(*whole->canvas, "whole-");

    for (const char* name :
         {"ssaa000000.png", "sheet.png", "ssaa-saturated000000.png", "glare.png"}) {
        const QImage exported(file(QString("tiled-") + name));
        const QImage reference(file(QString("whole-") + name));
        ASSERT_FALSE(exported.isNull()) << name;
        ASSERT_EQ(exported.size(), reference.size()) << name;
        const PictureDifference difference = differenceOf(exported, reference);
        std::cout << name << ": " << difference << "\n";
        EXPECT_TRUE(difference.worstBlockMean <= 1.0 && difference.largest <= 8)
            << name << ": " << difference;
        EXPECT_TRUE(bytesOf(file(QString("tiled-") + name)) == pngOf(exported))
            << name << ": other PNG encoding";
    }
}
