// A live shape maker: a piece (half quad, semicircle, round corner) inserted at the growing end of
// the shape a pen or brush tool is drawing, its parameters set phase by phase with the mouse.
#pragma once

#include <QPixmap>
#include <QString>

class C2DMesh;
class C2DMeshRender;

class CLiveShapeManager
{
public:
    explicit CLiveShapeManager(C2DMeshRender* owner) : tool(owner) {}
    virtual ~CLiveShapeManager() = default;

    // Starts the piece on the tool's current mesh; false (and no change) unless it is drawing.
    virtual bool start(bool fromShortcut) = 0;
    virtual void onMousePress(float x, float y, int button, int drawingState, C2DMesh* mesh) = 0;
    virtual void onMouseMove(float x, float y, int buttons, int drawingState, C2DMesh* mesh) = 0;
    virtual void drawPreview(int x, int y) = 0;
    // Ends the piece; true when it has ended the tool's drawing itself.
    virtual bool finish(C2DMesh* mesh) = 0;
    // One implementation for every kind: the icon its constructor loaded.
    virtual QPixmap* icon() { return &iconPixmap; }
    virtual QString toolTip() = 0;

    QPixmap iconPixmap;
    C2DMeshRender* tool; // the owning tool
};
