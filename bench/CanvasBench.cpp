// The canvas under GL: full repaint against a bare one-call-per-piece drawing of the same
// shapes, repaint while a point of the top shape moves, and the PNG sequence and MJPG exports
// against only rendering and reading back their frames.
#include "BenchCanvas.h"
#include "BenchScene.h"

#include "animation/CAnimationExportDialog.h"

#include "canvas/CGLPrimitives.h"
#include "canvas/CRenderArea.h"
#include "canvas/IExportForms.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "tools/CMeshCurve.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGLFramebufferObject>
#include <QGLWidget>
#include <QProgressBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::canvasWith;
using bench::host;

// The scene moves over 48 frames: the exports write all of them.
constexpr int kExportedFrames = bench::kFrames;

// The export options of the benchmark around the program's own export dialog, shown, so that
// the exports drive and repaint its progress bar as they do for a user.
class ExportForm : public IAnimationExportForm
{
public:
    ExportForm() { m_dialog.show(); }

    QProgressBar* exportProgressBar() override { return m_dialog.exportProgressBar(); }
    void setControlsEnabled(bool on) override { m_dialog.setControlsEnabled(on); }
    bool isCancelRequested() const override { return false; }
    bool isSequenceSuperSampling() const override { return false; }
    bool isVideoSuperSampling() const override { return false; }
    QString videoFileName() const override { return {}; }
    int videoCodec() const override { return 2; }
    int videoQuality() const override { return 90; }
    int audioSampleRate() const override { return 48000; }
    int audioBitDepth() const override { return 16; }

private:
    CAnimationExportDialog m_dialog{nullptr};
};

void finishGL(QGLWidget& widget)
{
    widget.makeCurrent();
    glFinish();
    widget.doneCurrent();
}

void fullRepaint(benchmark::State& state)
{
    CRenderArea& canvas = canvasWith(int(state.range(0)));
    for (auto _ : state) {
        canvas.markLayerCacheStale();
        canvas.renderFrame();
        finishGL(canvas);
    }
}

// A full repaint of 200 textured brush strokes: no bound of its own, a figure to follow.
void brushRepaint(benchmark::State& state)
{
    CRenderArea& canvas = canvasWith(0, bench::kFrames, true);
    bench::addBrushStrokes(*canvas.drawn, *canvas.drawn->host, bench::kShapes);
    for (auto _ : state) {
        canvas.markLayerCacheStale();
        canvas.renderFrame();
        finishGL(canvas);
    }
}

void dragRepaint(benchmark::State& state)
{
    CRenderArea& canvas = canvasWith(int(state.range(0)));
    C2DVertex* point =
        canvas.drawn->meshes()->at(int(canvas.drawn->meshes()->count()) - 1)->vertices.front();
    canvas.selectVertex(point, false);
    canvas.renderFrame();
    float step = 1.0f;
    for (auto _ : state) {
        point->x += step;
        step = -step;
        canvas.renderFrame();
        finishGL(canvas);
    }
    canvas.unselectVertex(point, false);
}

// The same outlines the canvas draws, through the same curve points, filled as one fan around
// the centre and outlined as one strip, with one draw call for each. It draws into targets of the
// canvas's own kind (multisampled as the canvas's are), resolves them and shows the result.
class BaselineWidget : public QGLWidget
{
public:
    BaselineWidget(CRenderArea& canvas, int samples)
    {
        for (C2DMesh* mesh : *canvas.drawn->meshes())
            m_pieces.push_back(pieceOf(canvas, mesh));
        resize(bench::kPageWidth, bench::kPageHeight);
        makeCurrent();
        QGLFramebufferObjectFormat drawFormat;
        drawFormat.setInternalTextureFormat(GL_RGBA8);
        drawFormat.setSamples(samples);
        m_drawTarget = std::make_unique<QGLFramebufferObject>(size(), drawFormat);
        m_resolved = std::make_unique<QGLFramebufferObject>(size(), GL_TEXTURE_2D);
        doneCurrent();
    }

    void draw()
    {
        makeCurrent();
        m_drawTarget->bind();
        glViewport(0, 0, width(), height());
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, width(), height(), 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnableClientState(GL_VERTEX_ARRAY);
        for (const Piece& piece : m_pieces) {
            glColor4ub(piece.fill.red(), piece.fill.green(), piece.fill.blue(), 255);
            glVertexPointer(2, GL_FLOAT, 0, piece.fan.data());
            glDrawArrays(GL_TRIANGLE_FAN, 0, GLsizei(piece.fan.size() / 2));
            glColor4ub(piece.line.red(), piece.line.green(), piece.line.blue(), 255);
            glVertexPointer(2, GL_FLOAT, 0, piece.strip.data());
            glDrawArrays(GL_TRIANGLE_STRIP, 0, GLsizei(piece.strip.size() / 2));
        }
        glDisableClientState(GL_VERTEX_ARRAY);
        m_drawTarget->release();
        const QRect whole(QPoint(0, 0), size());
        QGLFramebufferObject::blitFramebuffer(m_resolved.get(), whole, m_drawTarget.get(), whole);
        QGLFramebufferObject::blitFramebuffer(nullptr, whole, m_resolved.get(), whole);
        swapBuffers();
        glFinish();
        doneCurrent();
    }

    QImage image()
    {
        makeCurrent();
        QImage result = m_resolved->toImage();
        doneCurrent();
        return result;
    }

private:
    struct Piece
    {
        QColor fill, line;
        std::vector<float> fan, strip;
    };

    static Piece pieceOf(CRenderArea& canvas, C2DMesh* mesh)
    {
        constexpr int steps = 20; // per segment, as the pen samples its fill and its outline
        constexpr float halfWidth = 1.5f;
        const CMeshCurve curve(mesh, CanvasView{canvas.zoom, canvas.panX, canvas.panY});
        std::vector<QPointF> outline;
        for (int i = 0; i < curve.segmentCount(); ++i)
            for (int j = 0; j < steps; ++j)
                outline.push_back(curve.pointAt(i, double(j) / steps));
        Piece piece{mesh->fillColor, mesh->foregroundColor, {}, {}};
        QPointF centre;
        for (const QPointF& p : outline)
            centre += p / double(outline.size());
        piece.fan = {float(centre.x()), float(centre.y())};
        for (size_t i = 0; i <= outline.size(); ++i) {
            const QPointF p = outline[i % outline.size()];
            const QPointF d = outline[(i + 1) % outline.size()] -
                              outline[(i + outline.size() - 1) % outline.size()];
            const double length = std::hypot(d.x(), d.y());
            const QPointF normal =
                length > 0 ? QPointF(-d.y(), d.x()) * (halfWidth / length) : QPointF();
            piece.fan.insert(piece.fan.end(), {float(p.x()), float(p.y())});
            piece.strip.insert(piece.strip.end(),
                               {float((p + normal).x()), float((p + normal).y()),
                                float((p - normal).x()), float((p - normal).y())});
        }
        return piece;
    }

    std::vector<Piece> m_pieces;
    std::unique_ptr<QGLFramebufferObject> m_drawTarget;
    std::unique_ptr<QGLFramebufferObject> m_resolved;
};

// The canvas's picture after a full repaint: its main target, which the screen shows 1:1.
QImage canvasPicture(CRenderArea& canvas)
{
    canvas.markLayerCacheStale();
    canvas.renderFrame();
    canvas.makeCurrent();
    QImage picture = canvas.mainTarget->textureFbo()->toImage();
    canvas.doneCurrent();
    return picture;
}

// The share of pixels (in %) where a channel differs by more than 1/8, and the mean difference
// of a channel in levels of 255.
std::pair<double, double> pictureDifference(const QImage& a, const QImage& b)
{
    const QImage first = a.convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32);
    if (first.size() != second.size())
        return {100, 255};
    qint64 off = 0;
    double sum = 0;
    for (int y = 0; y < first.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x) {
            const int dr = std::abs(qRed(p[x]) - qRed(q[x]));
            const int dg = std::abs(qGreen(p[x]) - qGreen(q[x]));
            const int db = std::abs(qBlue(p[x]) - qBlue(q[x]));
            sum += dr + dg + db;
            off += std::max({dr, dg, db}) > 32 ? 1 : 0;
        }
    }
    const double pixels = double(first.width()) * first.height();
    return {100.0 * double(off) / pixels, sum / (3 * pixels)};
}

void glBaseline(benchmark::State& state)
{
    CRenderArea& canvas = canvasWith(int(state.range(0)));
    const int samples = canvas.mainTarget->drawFbo()->format().samples();
    BaselineWidget widget(canvas, samples);
    widget.show();
    QApplication::processEvents();
    for (auto _ : state)
        widget.draw();
    const auto [off, mean] = pictureDifference(widget.image(), canvasPicture(canvas));
    state.counters["baseline pixels off %"] = off;
    state.counters["baseline mean difference"] = mean;
    state.counters["baseline samples"] = samples;
}

// The sprite sheet renders every frame at four times the page size: its row takes fewer frames.
constexpr int kSheetFrames = 8;

// Only rendering the frames through the tile renderer and reading them back: the reference of
// the export rows. Arguments: the factor and the number of frames.
void renderAndReadBack(benchmark::State& state)
{
    CRenderArea& canvas = canvasWith(bench::kShapes, kExportedFrames);
    const int factor = int(state.range(0));
    const int frames = int(state.range(1));
    for (auto _ : state)
        for (int frame = 0; frame < frames; ++frame) {
            host().goToFrame(frame, false, true, true, true);
            // Premultiplied and bottom row first, as GL gives it and the exports hand it on.
            QImage image(canvas.drawn->width * factor, canvas.drawn->height * factor,
                         QImage::Format_RGBA8888_Premultiplied);
            canvas.renderTiles(float(factor), image,
                               {canvas.drawn->backgroundColor, true, true, {}, {}, true, true});
            benchmark::DoNotOptimize(image.constBits());
        }
}

// Runs one export per round and counts the main thread's time a frame outside renderFrame.
template <typename Export>
void timeExport(benchmark::State& state, CRenderArea& canvas, int frames, const char* counter,
                Export&& run)
{
    std::chrono::steady_clock::duration total{};
    std::chrono::steady_clock::duration rendering{};
    for (auto _ : state) {
        canvas.renderTime = {};
        const auto start = std::chrono::steady_clock::now();
        run();
        total += std::chrono::steady_clock::now() - start;
        rendering += canvas.renderTime;
    }
    const double ms = std::chrono::duration<double, std::milli>(total - rendering).count();
    state.counters[counter] = ms / (double(frames) * double(state.iterations()));
}

void pngSequenceExport(benchmark::State& state)
{
    CRenderArea& canvas = canvasWith(bench::kShapes, kExportedFrames);
    QTemporaryDir folder;
    ExportForm form;
    timeExport(state, canvas, kExportedFrames, "png ms a frame outside renderFrame",
               [&] { canvas.exportPngSequence("frame", folder.path(), &form); });
}

void mjpgExport(benchmark::State& state)
{
    CRenderArea& canvas = canvasWith(bench::kShapes, kExportedFrames);
    QTemporaryDir folder;
    ExportForm form;
    timeExport(state, canvas, kExportedFrames, "mjpg ms a frame outside renderFrame",
               [&] { canvas.exportAviVideo(QDir(folder.path()).filePath("film.avi"), &form); });
}

void spriteSheetExport(benchmark::State& state)
{
    CRenderArea& canvas = canvasWith(bench::kShapes, kExportedFrames);
    QTemporaryDir folder;
    ExportForm form;
    const int end = canvas.drawn->frameEnd;
    canvas.drawn->frameEnd = canvas.drawn->frameStart + kSheetFrames - 1;
    timeExport(state, canvas, kSheetFrames, "sheet ms a frame outside renderFrame", [&] {
        canvas.exportSpriteSheet(2, QDir(folder.path()).filePath("sheet.png"), &form);
    });
    canvas.drawn->frameEnd = end;
}

// A field of /proc/self/status in MiB ("VmRSS:", "VmHWM:").
double statusMiB(const QByteArray& field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// How far an MJPG export of the whole range lifts the resident memory above where it started:
// the kernel's peak mark is reset to the present use first. Negative when none is reset.
double exportPeakMiB(CRenderArea& canvas, const QString& film, ExportForm& form)
{
    QFile peakMark("/proc/self/clear_refs");
    if (!peakMark.open(QIODevice::WriteOnly) || peakMark.write("5") != 1)
        return -1;
    peakMark.close();
    const double before = statusMiB("VmRSS:");
    canvas.exportAviVideo(film, &form);
    return statusMiB("VmHWM:") - before;
}

// The peak memory of MJPG exports of 24 and of 96 frames of the scene, and how much more the
// longer one takes.
void mjpgPeakMemory(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString film = QDir(folder.path()).filePath("film.avi");
    ExportForm form;
    for (auto _ : state) {
        std::map<int, double> peaks;
        for (const int frames : {24, 96}) {
            CRenderArea& canvas = canvasWith(bench::kShapes, frames);
            // The first export of a scene sets up the targets and the encoder: two frames of
            // it first, so that what is measured is the export itself.
            canvas.drawn->frameEnd = 1;
            canvas.exportAviVideo(film, &form);
            canvas.drawn->frameEnd = frames - 1;
            peaks[frames] = exportPeakMiB(canvas, film, form);
            if (peaks[frames] < 0)
                state.SkipWithError("the peak mark cannot be reset");
            state.counters["mjpg peak MiB/" + std::to_string(frames)] = peaks[frames];
        }
        state.counters["mjpg peak growth MiB"] = peaks[96] - peaks[24];
    }
}

} // namespace

BENCHMARK(glBaseline)->Arg(200)->MinTime(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(fullRepaint)->Arg(0)->Arg(200)->MinTime(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(dragRepaint)
    ->Arg(200)
    ->Arg(2000)
    ->MinTime(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(brushRepaint)->MinTime(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(renderAndReadBack)
    ->Args({1, kExportedFrames})
    ->Args({4, kSheetFrames})
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(pngSequenceExport)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(mjpgExport)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(spriteSheetExport)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(mjpgPeakMemory)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
