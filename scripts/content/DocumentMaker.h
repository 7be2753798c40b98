// Builds a document without a canvas through the model's own classes: pen shapes from corners
// and handles, brush strokes through points, frames, groups and tracks; saves it with the
// document writer and draws the library thumbnail of its shapes.
#pragma once

#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CHeadlessDrawnHost.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>

#include <functional>
#include <vector>

class CPen;

struct Corner
{
    QPointF at;
    QPointF in;  // incoming handle, relative to the corner
    QPointF out; // outgoing handle
};

// A brush stroke's look: the shipped texture it stamps and the pen values that matter.
struct StrokeStyle
{
    QString texture; // a name of data/textures without ".png"
    QColor color;
    float width = 1.0f;
    float spacement = 5.0f;
    float noise = 0.0f;
    float positionNoise = 0.0f;
    bool autoRotation = true;
};

class DocumentMaker
{
public:
    // dataFolder: where the shipped textures are read from.
    explicit DocumentMaker(const QString& dataFolder = QString());
    ~DocumentMaker();
    DocumentMaker(const DocumentMaker&) = delete;
    DocumentMaker& operator=(const DocumentMaker&) = delete;

    // A closed pen shape through the corners; corners without handles get straight sides.
    C2DMesh* shape(const std::vector<Corner>& corners, const QColor& fill, const QColor& line,
                   float width);
    // An open brush stroke through the points, smoothed by the brush as a drawn one is.
    C2DMesh* stroke(const std::vector<QPointF>& points, const StrokeStyle& style);
    // A skeleton of the bones tool through the joints, with a skin group per joint named as the
    // bones tool names them (name, name_1, name_2 ...). skins[k] are the vertices that follow
    // the bone from joint k to joint k + 1, each listed once: they are the skin of joint k + 1.
    // A group also lists every later joint, not the later joints' skins.
    C2DMesh* skeleton(const QString& name, const std::vector<QPointF>& joints,
                      const std::vector<std::vector<C2DVertex*>>& skins);

    // Moves a shape and its handles by (dx, dy).
    static void move(C2DMesh* mesh, float dx, float dy);
    // Places a vertex and its handles at a new position, keeping the handles' offsets.
    static void place(C2DVertex* v, float x, float y);

    // Runs frame from frameStart to frameEnd: pose(frame) sets the live state, which the next
    // frame change stores as that frame's keys. Ends back at frame 0.
    void animate(const std::function<void(int frame)>& pose);

    [[nodiscard]] bool save(const QString& path);
    // The shapes as the library shows them: cropped to their painted area, on transparency.
    QImage picture() const;

    CHeadlessDrawnHost host;
    C2DMesh selection{nullptr};
    CDrawn drawn;
    std::vector<C2DMesh*> shapes;

private:
    CTexture* texture(const QString& name);

    QString m_dataFolder;
};

// The corners of a circle, four with handles.
std::vector<Corner> circle(QPointF centre, double radius);
// The corners of an ellipse.
std::vector<Corner> ellipse(QPointF centre, double rx, double ry);
// A regular polygon, or a star when inner is above 0.
std::vector<Corner> polygon(int points, double outer, double inner, QPointF centre);
// A limb: a capsule of the given width from a to b, with round ends.
std::vector<Corner> capsule(QPointF a, QPointF b, double width);

// The contour colour of every shipped drawing.
extern const QColor kInk;
