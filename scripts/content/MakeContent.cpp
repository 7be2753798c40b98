// Writes the shipped content into data/ through the program's own writers: library shapes (a
// document and its picture each), example documents with their sound, and brush presets with
// their samples. Run by scripts/make-content.
#include "Examples.h"
#include "LibraryShapes.h"
#include "PresetMaker.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argv[0]);
        return 2;
    }
    const QString data = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(data + "/shapes");
    QDir().mkpath(data + "/examples");
    bool ok = makeLibraryShapes(data + "/shapes");
    ok = makeBouncingBall(data + "/examples/bouncing-ball.lmv") && ok;
    ok = makeWalkingCharacter(data + "/examples/walking-character.lmv") && ok;
    ok = makePaintedScene(data + "/examples/painted-scene.lmv", data) && ok;
    // Last: the canvas makes a document of its own, which must not meet the ones above.
    ok = makeBrushPresets(data) && ok;
    return ok ? 0 : 1;
}
