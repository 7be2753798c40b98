// Document operations on a headless host: open, save, snapshot, undo and change of frame at
// 200 and at 2,000 shapes, and the memory of the undo history after small edits.
#include "BenchScene.h"

#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CHeadlessDrawnHost.h"
#include "model/CMeshList.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>

namespace {

// Members are built in the order they are declared, and drawn takes the addresses of host and
// selection, so both must stay above it. The destructor body ends drawn first, while host,
// selection and the temporary folder still exist.
struct Document
{
    explicit Document(int shapes, int frames = bench::kFrames)
    {
        bench::addShapes(*drawn, host, shapes, frames);
        drawn->filePath = QDir(folder.path()).filePath("scene.lmv");
    }
    ~Document()
    {
        // Emptied while the document still exists, so the selection holds no vertex pointers once
        // the document is gone.
        selection.clearVertexList();
        drawn.reset();
    }

    CHeadlessDrawnHost host;
    C2DMesh selection{nullptr};
    std::unique_ptr<CDrawn> drawn = std::make_unique<CDrawn>(&host, &selection);
    QTemporaryDir folder;
};

void save(benchmark::State& state)
{
    // Built before the loop, so the time covers the writing alone; each pass writes the same path
    // again.
    Document document(int(state.range(0)));
    for (auto _ : state)
        if (!document.drawn->writeToFile())
            state.SkipWithError("save failed");
}

void open(benchmark::State& state)
{
    Document document(int(state.range(0)));
    if (!document.drawn->writeToFile())
        state.SkipWithError("save failed");
    // A copy, because open() below runs on the same document that this path is read from.
    const QString path = document.drawn->filePath;
    for (auto _ : state)
        if (!document.drawn->open(path, true))
            state.SkipWithError("open failed");
}

void snapshot(benchmark::State& state)
{
    Document document(int(state.range(0)));
    for (auto _ : state) {
        document.drawn->commitDrawn();
        // Clearing stays outside the timing and follows every commit, so the history does not grow
        // with the number of passes.
        state.PauseTiming();
        document.drawn->clearCommits();
        state.ResumeTiming();
    }
}

void undo(benchmark::State& state)
{
    Document document(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed preparation that gives each undo() a snapshot of its own; nothing is edited in
        // between, so the undo works on an unchanged document.
        document.drawn->commitDrawn();
        state.ResumeTiming();
        document.drawn->undo();
    }
}

void changeOfFrame(benchmark::State& state)
{
    Document document(int(state.range(0)));
    // The frame is stepped before it is used: the first call goes to frame 1, and after kFrames -
    // 1 it wraps to 0.
    int frame = 0;
    for (auto _ : state)
        document.drawn->setCurrentFrame(frame = (frame + 1) % bench::kFrames);
}

std::size_t heapInUse()
{
    // Bytes in blocks that malloc has handed out, so only differences between two calls mean
    // anything here.
    return mallinfo2().uordblks;
}

// 100 one-point edits, each its own snapshot, on 5,000 points keyed over 300 frames; the
// counter is the history's memory over the document's.
void undoHistoryMemory(benchmark::State& state)
{
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        // The division keeps the total near 5,000 points whatever kPoints is; at 8 points a shape
        // it would give 625 shapes.
        Document document(5000 / bench::kPoints, 300);
        const std::size_t withDocument = heapInUse();
        CMeshList& meshes = *document.drawn->meshes();
        for (int edit = 0; edit < 100; ++edit) {
            C2DVertex* v = meshes[edit % meshes.size()]->vertices.front();
            v->x += 1.0f;
            // The moved vertex is live state, so it is stored in the current frame before the
            // snapshot is taken.
            document.drawn->saveCurrentFrame();
            document.drawn->commitDrawn();
        }
        const std::size_t withHistory = heapInUse();
        // A document of 40 MiB whose history adds 10 MiB gives 0.25.
        state.counters["history/document"] =
            double(withHistory - withDocument) / double(withDocument - before);
    }
}

} // namespace

BENCHMARK(save)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(open)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(snapshot)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(undo)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(changeOfFrame)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
// Each pass would overwrite the counter, so one pass is enough. The time shown also includes
// building the document.
BENCHMARK(undoHistoryMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
