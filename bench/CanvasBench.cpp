// The canvas under GL: full repaint against a bare one-call-per-piece drawing of the same
// shapes, repaint while a point of the top shape moves, and the PNG sequence and MJPG exports
// against only rendering and reading back their frames.
#include "BenchScene.h"

#include "animation/CVideoExportWriter.h"
#include "base/CResolution.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "canvas/IExportForms.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "tools/CToolFactory.h"

#include <QApplication>
#include <QDir>
#include <QGLFormat>
#include <QGLWidget>
#include <QProgressBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kExportedFrames = 12;

// The window side of the canvas: frames are loaded as the main window loads them, and videos
// go to the program's own writer.
class BenchHost : public QWidget, public ICanvasHost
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

class ExportForm : public IAnimationExportForm
{
public:
    QProgressBar* exportProgressBar() override { return &m_bar; }
    void setControlsEnabled(bool) override {}
    bool isCancelRequested() const override { return false; }
    void refreshDuringExport() override {}
    bool isSequenceSuperSampling() const override { return false; }
    bool isVideoSuperSampling() const override { return false; }
    QString videoFileName() const override { return {}; }
    int videoCodec() const override { return 2; }
    int videoQuality() const override { return 90; }
    int audioSampleRate() const override { return 48000; }
    int audioBitDepth() const override { return 16; }

private:
    QProgressBar m_bar;
};

BenchHost& host()
{
    static BenchHost* window = [] {
        CToolFactory::install();
        auto* w = new BenchHost;
        QGLFormat format;
        format.setAlpha(true);
        format.setStencil(true);
        w->canvas = new CRenderArea(w, format);
        w->resize(bench::kPageWidth, bench::kPageHeight);
        w->canvas->resize(w->size());
        w->show();
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        return w;
    }();
    return *window;
}

// The canvas showing a scene of that many shapes, the whole page at zoom 1; made anew when the
// last one differs or fresh is asked.
CRenderArea& canvasWith(int shapes, int frames = bench::kFrames, bool fresh = false)
{
    static int shown = -1;
    CRenderArea& canvas = *host().canvas;
    if (fresh || shown != shapes * 1000 + frames) {
        shown = shapes * 1000 + frames;
        canvas.newDrawing(CResolution(QString(), bench::kPageWidth, bench::kPageHeight, 0),
                          Qt::white);
        bench::addShapes(*canvas.drawn, *canvas.drawn->host, shapes, frames);
        canvas.drawn->setCurrentFrame(0);
        canvas.setZoomValue(1.0f, false);
        canvas.panX = 0;
        canvas.panY = 0;
    }
    return canvas;
}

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

// The same outlines the canvas draws, smoothed through their points, filled as one fan around
// the centre and outlined as one strip, with one draw call for each.
class BaselineWidget : public QGLWidget
{
public:
    explicit BaselineWidget(const CMeshList& meshes)
    {
        for (const C2DMesh* mesh : meshes)
            m_pieces.push_back(pieceOf(*mesh));
        resize(bench::kPageWidth, bench::kPageHeight);
    }

    void draw()
    {
        makeCurrent();
        glViewport(0, 0, width(), height());
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, width(), height(), 0, -1, 1);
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
        swapBuffers();
        glFinish();
        doneCurrent();
    }

private:
    struct Piece
    {
        QColor fill, line;
        std::vector<float> fan, strip;
    };

    static Piece pieceOf(const C2DMesh& mesh)
    {
        constexpr int samples = 8; // per segment
        constexpr float halfWidth = 1.5f;
        std::vector<QPointF> outline;
        const int n = mesh.vertexCount();
        auto at = [&](int i) {
            return mesh.vertices[size_t((i + n) % n)]->pos();
        };
        for (int i = 0; i < n; ++i)
            for (int s = 0; s < samples; ++s) {
                const double t = double(s) / samples;
                const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
                outline.push_back(0.5 * (2 * p1 + (p2 - p0) * t +
                                         (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t +
                                         (3 * p1 - p0 - 3 * p2 + p3) * t * t * t));
            }
        Piece piece{mesh.fillColor, mesh.foregroundColor, {}, {}};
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
};

void glBaseline(benchmark::State& state)
{
    CRenderArea& canvas = canvasWith(int(state.range(0)));
    BaselineWidget widget(*canvas.drawn->meshes());
    widget.show();
    QApplication::processEvents();
    for (auto _ : state)
        widget.draw();
}

void renderAndReadBack(benchmark::State& state)
{
    CRenderArea& canvas = canvasWith(bench::kShapes, kExportedFrames);
    for (auto _ : state)
        for (int frame = 0; frame < kExportedFrames; ++frame) {
            host().goToFrame(frame, false, true, true, true);
            QImage image(canvas.drawn->width, canvas.drawn->height, QImage::Format_ARGB32);
            canvas.renderTiles(1, image, {canvas.drawn->backgroundColor, true, true, {}, {}});
            benchmark::DoNotOptimize(image.constBits());
        }
}

void pngSequenceExport(benchmark::State& state)
{
    CRenderArea& canvas = canvasWith(bench::kShapes, kExportedFrames);
    QTemporaryDir folder;
    ExportForm form;
    for (auto _ : state)
        canvas.exportPngSequence("frame", folder.path(), &form);
}

void mjpgExport(benchmark::State& state)
{
    CRenderArea& canvas = canvasWith(bench::kShapes, kExportedFrames);
    QTemporaryDir folder;
    ExportForm form;
    for (auto _ : state)
        canvas.exportAviVideo(QDir(folder.path()).filePath("film.avi"), &form);
}

} // namespace

BENCHMARK(glBaseline)->Arg(200)->MinTime(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(fullRepaint)->Arg(200)->MinTime(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(dragRepaint)
    ->Arg(200)
    ->Arg(2000)
    ->MinTime(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(brushRepaint)->MinTime(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(renderAndReadBack)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(pngSequenceExport)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(mjpgExport)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
