// The canvas commands on 200 and on 2,000 shapes, each as its menu entry or key runs it: select
// all, move, copy and paste, delete, group, interpolate and the SVG import. Whatever puts the
// document back for the next round is left out of the time.
#include "BenchCanvas.h"
#include "BenchScene.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/ToolId.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using bench::canvasWith;

CRenderArea& sceneOf(benchmark::State& state)
{
    return canvasWith(int(state.range(0)));
}

// Runs between rounds with the clock stopped.
template <typename Step>
void untimed(benchmark::State& state, Step step)
{
    state.PauseTiming();
    step();
    state.ResumeTiming();
}

void selectAll(benchmark::State& state)
{
    CRenderArea& canvas = sceneOf(state);
    for (auto _ : state)
        canvas.selectAll(false);
    canvas.clearSelection();
}

// The move command (G) on everything: a snapshot, then the selection tool follows the pointer
// 10 px to the side and a click ends the move.
void move(benchmark::State& state)
{
    CRenderArea& canvas = sceneOf(state);
    C2DMeshRender* tool = canvas.selectionRender;
    canvas.setCurrentTool(tool);
    canvas.selectAll(false);
    int x = 500;
    const int y = 500;
    tool->onMouseMove(x, y, ToolButton::None);
    int step = 10;
    for (auto _ : state) {
        canvas.onStartMoveActionTriggered();
        x += step;
        tool->onMouseMove(x, y, ToolButton::None);
        tool->onMousePress(x, y, ToolButton::Left);
        untimed(state, [&] {
            canvas.drawn->clearCommits();
            step = -step;
        });
    }
    canvas.clearSelection();
    canvas.selectDefaultTool();
}

// Ctrl+C and Ctrl+V of everything; the pasted copies are deleted between rounds.
void copyAndPaste(benchmark::State& state)
{
    CRenderArea& canvas = sceneOf(state);
    canvas.selectAll(false);
    for (auto _ : state) {
        canvas.copySelection();
        canvas.commitDrawn();
        canvas.pasteSelection();
        untimed(state, [&] {
            canvas.deleteSelection();
            canvas.drawn->clearCommits();
            canvas.selectAll(false);
        });
    }
    canvas.clearSelection();
}

// Delete of everything; a copy taken first is pasted back between rounds.
void deleteAll(benchmark::State& state)
{
    CRenderArea& canvas = sceneOf(state);
    canvas.selectAll(false);
    canvas.copySelection();
    for (auto _ : state) {
        canvas.onDeleteActionTriggered();
        untimed(state, [&] {
            canvas.pasteSelection();
            canvas.drawn->clearCommits();
        });
    }
    canvas.clearSelection();
}

// Everything made a new group, as the group dialog's answer does; the group is removed between
// rounds.
void group(benchmark::State& state)
{
    CRenderArea& canvas = sceneOf(state);
    canvas.selectAll(false);
    for (auto _ : state) {
        canvas.onGroupActionTriggered();
        untimed(state, [&] {
            if (!canvas.drawn->documentGroups().empty())
                canvas.drawn->removeGroup(canvas.drawn->documentGroups().back(), true, true);
            canvas.drawn->clearCommits();
        });
    }
    canvas.clearSelection();
}

// Interpolation of every selected point over the whole range, as the timeline command runs it
// on the document: a snapshot, the current pose kept, the keys between found and written, and
// the current frame loaded again.
void interpolate(benchmark::State& state)
{
    CRenderArea& canvas = sceneOf(state);
    CDrawn& drawn = *canvas.drawn;
    canvas.selectAll(false);
    C2DMesh& selection = *canvas.selectionMesh;
    for (auto _ : state) {
        drawn.commitDrawn();
        selection.saveKeyFrame(drawn.currentFrame);
        benchmark::DoNotOptimize(selection.interpolateKeyFrames(0, drawn.frameEnd, {}, 0));
        for (C2DMesh* mesh : *drawn.meshes())
            mesh->loadKeyFrame(drawn.currentFrame, false);
        untimed(state, [&] { drawn.clearCommits(); });
    }
    canvas.clearSelection();
}

// A picture of count closed, filled and outlined curves of 12 points, as the scene's shapes.
bool writeSvg(const QString& path, int count)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << bench::kPageWidth
        << "\" height=\"" << bench::kPageHeight << "\">\n";
    QRandomGenerator random(56);
    for (int s = 0; s < count; ++s) {
        const double radius = 30 + random.bounded(60.0);
        const double cx = radius + random.bounded(bench::kPageWidth - 2 * radius);
        const double cy = radius + random.bounded(bench::kPageHeight - 2 * radius);
        const auto at = [&](int p, double r) {
            const double a = 6.2831853 * p / bench::kPoints;
            return QString("%1 %2").arg(cx + r * std::cos(a)).arg(cy + r * std::sin(a));
        };
        out << "<path fill=\"" << QColor::fromRgb(random.generate()).name() << "\" stroke=\""
            << QColor::fromRgb(random.generate()).name() << "\" stroke-width=\"3\" d=\"M "
            << at(0, radius);
        for (int p = 1; p <= bench::kPoints; ++p)
            out << " C " << at(3 * p - 2, radius * 1.05) << " " << at(3 * p - 1, radius * 1.05)
                << " " << at(3 * p, radius);
        out << " Z\"/>\n";
    }
    out << "</svg>\n";
    return file.flush();
}

// "Import svg file" into an empty drawing; the shapes it made are deleted between rounds.
void svgImport(benchmark::State& state)
{
    CRenderArea& canvas = canvasWith(0, bench::kFrames, true);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("picture.svg");
    if (!writeSvg(path, int(state.range(0))))
        state.SkipWithError("the picture could not be written");
    for (auto _ : state) {
        bool gradients = false;
        if (!canvas.importSvg(path, &gradients))
            state.SkipWithError("import failed");
        untimed(state, [&] {
            canvas.selectAll(false);
            canvas.deleteSelection();
            canvas.drawn->clearCommits();
        });
    }
}

} // namespace

#define LV_COMMAND(name) BENCHMARK(name)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)
LV_COMMAND(selectAll);
LV_COMMAND(move);
LV_COMMAND(copyAndPaste);
LV_COMMAND(deleteAll);
LV_COMMAND(group);
LV_COMMAND(interpolate);
LV_COMMAND(svgImport);
