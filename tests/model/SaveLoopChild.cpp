// The child of the interrupted-save test: builds a large document and saves it.
//   SaveLoopChild write PATH A|B   writes one of the two versions, prints the milliseconds
//                                  the save took, and exits
//   SaveLoopChild loop PATH        prints "ready", then saves B, A, B, ... over PATH until killed
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CHeadlessDrawnHost.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/IMeshTool.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int shapeCount = 600;
constexpr int pointsPerShape = 12;
constexpr int penToolId = 100;

// The two versions differ in the page colour and in every point's place.
void fill(CDrawn& drawn, CHeadlessDrawnHost& host, bool versionB)
{
    CPen pen;
    for (int s = 0; s < shapeCount; ++s) {
        C2DMesh* mesh = host.toolById(penToolId)->createMesh();
        drawn.meshes()->append(mesh);
        for (int p = 0; p < pointsPerShape; ++p) {
            const double angle = 2 * M_PI * p / pointsPerShape;
            const float shift = versionB ? 7.0f : 0.0f;
            mesh->addVertex(float(s % 60 * 30 + 40 * std::cos(angle)) + shift,
                            float(s / 60 * 20 + 40 * std::sin(angle)), &pen, -1);
        }
    }
    drawn.backgroundColor = versionB ? QColor(20, 30, 200) : QColor(250, 240, 10);
}

} // namespace

int main(int argc, char** argv)
{
    // glibc hands the top of the heap back after each vertex's compressed key block; keeping it
    // makes a save about ten times faster, so that a hundred kills fit in a few seconds.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const bool loop = std::strcmp(argv[1], "loop") == 0;
    CHeadlessDrawnHost host;
    C2DMesh selectionA(nullptr), selectionB(nullptr);
    CDrawn a(&host, &selectionA), b(&host, &selectionB);
    fill(a, host, false);
    fill(b, host, true);
    a.filePath = b.filePath = QString::fromLocal8Bit(argv[2]);
    if (!loop) {
        QElapsedTimer clock;
        clock.start();
        if (!(argc > 3 && argv[3][0] == 'B' ? b : a).writeToFile())
            return 1;
        std::printf("%lld\n", static_cast<long long>(clock.elapsed()));
        return 0;
    }

    std::printf("ready\n");
    std::fflush(stdout);
    for (unsigned n = 0;; ++n)
        if (!(n % 2 ? a : b).writeToFile())
            return 1;
}
