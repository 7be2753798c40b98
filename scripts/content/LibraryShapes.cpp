/*
 * Draws a table of named shapes and writes each as a document and a picture. Every table entry
 * pairs a file name with a drawing function, which gets a fresh DocumentMaker, so nothing carries
 * over from one shape to the next. Points are laid out for a page of 800 by 800, and a point's two
 * handles are given as offsets from it, empty ones making a corner.
 */
#include "LibraryShapes.h"

#include "DocumentMaker.h"

#include <functional>

namespace {

struct LibraryShape
{
    // Becomes the base name of both output files, so it must be unique in the table and valid as a
    // file name.
    const char* name;
    std::function<void(DocumentMaker&)> draw;
};

// An arm on a named skeleton of three bones: merged into a drawing, its groups "Arm" to "Arm_3"
// come along, ready for the bones tool to bend it: the upper arm is the elbow's skin, the
// forearm the wrist's and the hand that of the finger tips.
void drawBendyArm(DocumentMaker& m)
{
    const QPointF shoulder(400, 170), elbow(400, 390), wrist(400, 580), fingers(400, 660);
    const QColor sleeve(86, 170, 232), skin(240, 200, 160);
    C2DMesh* upper = m.shape(capsule(shoulder, elbow, 96), sleeve, kInk, 3);
    C2DMesh* lower = m.shape(capsule(elbow, wrist, 80), sleeve, kInk, 3);
    // The circle spans y 573 to 677, so it covers both the wrist at 580 and the finger tips at
    // 660, the ends of the last bone.
    C2DMesh* hand = m.shape(circle(wrist + QPointF(0, 45), 52), skin, kInk, 3);
    m.skeleton("Arm", {shoulder, elbow, wrist, fingers},
               {upper->vertices, lower->vertices, hand->vertices});
}

const LibraryShape libraryShapes[] = {
    {"star",
     [](DocumentMaker& m) {
         m.shape(polygon(5, 240, 100, {400, 400}), QColor(255, 196, 45), kInk, 3);
     }},
    {"circle",
     [](DocumentMaker& m) {
         m.shape(circle({400, 400}, 220), QColor(86, 170, 232), kInk, 3);
     }},
    {"heart",
     [](DocumentMaker& m) {
         m.shape({{{400, 290}, {-20, -90}, {20, -90}},
                  {{640, 330}, {0, -150}, {0, 120}},
                  {{400, 640}, {140, -110}, {-140, -110}},
                  {{160, 330}, {0, 120}, {0, -150}}},
                 QColor(229, 72, 88), kInk, 3);
     }},
    {"arrow",
     [](DocumentMaker& m) {
         m.shape({{{180, 340}, {}, {}},
                  {{430, 340}, {}, {}},
                  {{430, 230}, {}, {}},
                  {{640, 400}, {}, {}},
                  {{430, 570}, {}, {}},
                  {{430, 460}, {}, {}},
                  {{180, 460}, {}, {}}},
                 QColor(110, 200, 120), kInk, 3);
     }},
    {"speech-bubble",
     [](DocumentMaker& m) {
         m.shape({{{400, 200}, {-150, 0}, {150, 0}},
                  {{650, 360}, {0, -100}, {0, 100}},
                  {{420, 520}, {110, 0}, {-20, 0}},
                  {{300, 620}, {}, {}},
                  {{320, 510}, {}, {-120, -20}},
                  {{150, 360}, {0, 100}, {0, -100}}},
                 QColor(250, 250, 246), kInk, 3);
     }},
    {"arm-on-bones", drawBendyArm},
};

bool makeLibraryShape(const LibraryShape& item, const QString& folder)
{
    DocumentMaker maker;
    maker.drawn.width = 800;
    maker.drawn.height = 800;
    item.draw(maker);
    const QString base = folder + "/" + item.name;
    // The picture is made only once the document has been saved; a failure of either counts
    // against the shape.
    return maker.save(base + ".lmv") && maker.picture().save(base + ".png", "PNG");
}

} // namespace

bool makeLibraryShapes(const QString& folder)
{
    bool ok = true;
    for (const LibraryShape& item : libraryShapes)
        ok = makeLibraryShape(item, folder) && ok;
    return ok;
}
