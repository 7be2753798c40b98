// The exported files byte for byte: a small animated scene on a translucent page, exported as a
// PNG sequence (plain and super-sampled, with and without an effect), a sprite sheet, single
// pictures (one super-sampled with glare across two windows) and MJPG and NV12 videos, must give
// exactly the files of the export as it was first written. The expected
// files' SHA-256 sums are kept in export-bytes.txt; LUMEVORA_WRITE_EXPORT_SUMS=1 writes it.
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
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/CPostEffects.h"
#include "tools/CToolFactory.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGLFormat>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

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

// Three translucent filled shapes with outlines, every point moving over three frames.
void addScene(CRenderArea& canvas, float width, float height)
{
    const QColor fills[] = {QColor(30, 160, 220, 170), QColor(240, 200, 20, 255),
                            QColor(20, 200, 90, 90)};
    CPen pen;
    pen.width = pen.minWidth = pen.maxWidth = 3.0f;
    pen.setSizeDynamicsEnabled(false);
    for (int s = 0; s < 3; ++s) {
        C2DMesh* mesh = canvas.toolById(100)->createMesh();
        mesh->isClosed = true;
        mesh->isOpaque = true;
        mesh->fillColor = fills[s];
        mesh->foregroundColor = QColor(20 + 60 * s, 20, 60, 220);
        pen.color = mesh->foregroundColor;
        const float cx = width * (0.25f + 0.25f * float(s));
        const float cy = height * 0.5f;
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

QByteArray sumOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "missing";
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

QString sumsPath()
{
    return QStringLiteral(LUMEVORA_EXPORT_SUMS);
}

std::map<QString, QByteArray> expectedSums()
{
    std::map<QString, QByteArray> sums;
    QFile file(sumsPath());
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n'))
            if (const QList<QByteArray> parts = line.split(' '); parts.size() == 2)
                sums[QString::fromUtf8(parts[1])] = parts[0];
    return sums;
}

} // namespace

TEST(ExportBytes, EveryExportWritesTheSameFilesAsBefore)
{
    CToolFactory::install();
    QGLFormat format;
    format.setAlpha(true);
    format.setStencil(true);
    ExportHost host;
    host.resize(400, 300);
    host.canvas = new CRenderArea(&host, format);
    host.canvas->setGeometry(0, 0, 400, 300);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    CRenderArea& canvas = *host.canvas;
    ASSERT_NE(canvas.drawn, nullptr);
    QTemporaryDir folder;
    const QDir out(folder.path());
    const QColor page(200, 40, 40, 128);
    std::vector<QString> files;

    // A page of 2 x 2 tiles when super-sampled.
    const int width = canvas.renderBackSize.width / 4 + 40;
    const int height = canvas.renderBackSize.height / 4 + 30;
    canvas.newDrawing(CResolution(QString(), width, height, 0), page);
    addScene(canvas, float(width), float(height));
    FakeAnimationForm plain;
    canvas.exportPngSequence("plain", out.path(), &plain);
    files.insert(files.end(), {"plain000000.png", "plain000001.png", "plain000002.png"});
    FakeAnimationForm superSampled;
    superSampled.superSampling = true;
    canvas.drawn->frameEnd = 0;
    canvas.exportPngSequence("ssaa", out.path(), &superSampled);
    files.push_back("ssaa000000.png");
    canvas.drawn->frameEnd = 2;
    FakeAnimationForm sheet;
    canvas.exportSpriteSheet(2, out.filePath("sheet.png"), &sheet);
    files.push_back("sheet.png");
    FakeDrawingForm drawing;
    drawing.background = page;
    drawing.superSampling = false;
    canvas.exportDrawing(out.filePath("picture.png"), &drawing);
    files.push_back("picture.png");
    canvas.drawn->postEffects.setSaturationEnabled(true);
    canvas.drawn->frameEnd = 0;
    canvas.exportPngSequence("saturated", out.path(), &plain);
    files.push_back("saturated000000.png");
    canvas.exportPngSequence("ssaa-saturated", out.path(), &superSampled);
    files.push_back("ssaa-saturated000000.png");
    canvas.drawn->postEffects.setSaturationEnabled(false);

    // Wider than a target: the glare of the super-sampled picture runs in overlapping windows,
    // and the last shape lies across the edge of the first.
    const int wide = (canvas.renderBackSize.width - 10) * 4 / 3;
    canvas.newDrawing(CResolution(QString(), wide, 40, 0), page);
    addScene(canvas, float(wide), 40);
    canvas.drawn->postEffects.setGlareEnabled(true);
    canvas.drawn->postEffects.setBlurAmount(20);
    drawing.superSampling = true;
    canvas.exportDrawing(out.filePath("glare.png"), &drawing);
    files.push_back("glare.png");

    canvas.newDrawing(CResolution(QString(), 64, 48, 0), page);
    addScene(canvas, 64, 48);
    for (const int codec : {int(CVideoExportWriter::Mjpg), int(CVideoExportWriter::Nv12)}) {
        FakeAnimationForm video;
        video.codec = codec;
        video.quality = 90;
        const QString name = QString("film%1.avi").arg(codec);
        canvas.exportAviVideo(out.filePath(name), &video);
        files.push_back(name);
    }

    if (qEnvironmentVariableIntValue("LUMEVORA_WRITE_EXPORT_SUMS") == 1) {
        QFile sums(sumsPath());
        ASSERT_TRUE(sums.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& file : files)
            sums.write(sumOf(out.filePath(file)) + ' ' + file.toUtf8() + '\n');
        GTEST_SKIP() << "sums written to " << sumsPath().toStdString();
    }
    const std::map<QString, QByteArray> expected = expectedSums();
    ASSERT_EQ(expected.size(), files.size()) << sumsPath().toStdString();
    for (const QString& file : files)
        EXPECT_EQ(sumOf(out.filePath(file)), expected.at(file)) << file.toStdString();
}
