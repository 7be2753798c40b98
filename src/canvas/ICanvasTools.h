#pragma once

// What the canvas calls on three particular tools. The selection, bones and spatula tools
// implement these beside C2DMeshRender; the canvas finds them among its registered tools.

#include <QPolygonF>
#include <QtGlobal>

#include <vector>

class C2DMesh;
class C2DVertex;

// The hit record of CSelectionMeshRender::hitTestObject.
struct CObjectHit
{
    bool found = false;
    C2DMesh* mesh = nullptr;
    QPolygonF outline;
    quint8 kind = 0; // 0 hit through a vertex, 1 inside the outline
};

class ISelectionTool
{
public:
    virtual ~ISelectionTool() = default;

    // 0 selector, 1 scissor, 2 eraser, 3 key-frame range, 4 interpolated key-frame range
    virtual int workingMode() const = 0;
    virtual void setWorkingMode(const int& mode) = 0;
    // 0 pointer, 1 circular area, 2 circular area with move
    virtual int selectionMode() const = 0;
    virtual void setSelectionMode(const int& mode) = 0;
    virtual float circularAreaRadius() const = 0;
    virtual void setCircularAreaRadius(float radius, bool updateSlider) = 0;

    virtual void takePenFromSelection() = 0;
    virtual CObjectHit hitTestObject(int x, int y, qint64 meshLimit, bool onlySelected) = 0;
    virtual C2DMesh* selectEntireObjectAt(int x, int y, bool withBrushes, bool spotlight,
                                          qint64 meshLimit, bool brushesOnly) = 0;

    virtual void startMove(bool notifyTools) = 0;
    virtual void startRotate() = 0;
    virtual void startScale(bool scaleVertically, bool scaleHorizontally, bool scalePenWidths) = 0;
    // A keyboard or menu move, rotation or scale started and not yet confirmed.
    virtual bool isMovePending() const = 0;
    virtual bool isRotatePending() const = 0;
    virtual bool isScalePending() const = 0;
    bool hasPendingTransform() const
    {
        return isMovePending() || isRotatePending() || isScalePending();
    }
    // A key-frame range scale writes every frame's keys from what the frame shown showed, in its
    // own step: before another frame is shown, or a command on the selection takes its step,
    // it ends.
    virtual void finishKeyFrameRangeScale() {}

    virtual void sendToBack() = 0;
    virtual void bringToFront() = 0;
    virtual void sendToBackOfAllOthers() = 0;
    virtual void bringToFrontOfAllOthers() = 0;
    virtual void sendToBackOfLast() = 0;
    virtual void bringToFrontOfLast() = 0;

    virtual std::vector<C2DVertex*> lastTwoSelectedVertices() = 0;
    // The timeline's "Follow last segment" entry is hovered: preview the segment.
    virtual void setHoverPreviewFlag(int on) { (void)on; }
    // The points the edit overlays of one frame highlight; the render loop empties it first.
    virtual std::vector<C2DVertex*>& highlightedVertices() = 0;
};

class IBonesTool
{
public:
    virtual ~IBonesTool() = default;

    virtual bool isBone(const C2DVertex* v) const = 0;
    virtual C2DMesh* skinGroupOf(const C2DVertex* bone) const = 0;
    virtual C2DVertex* rootBoneOf(C2DMesh* mesh) const = 0;
    virtual C2DVertex* boneOfSkinVertex(C2DVertex* v) const = 0;
    virtual std::vector<C2DVertex*> selectedBones() const = 0;
};

class ISpatulaTool
{
public:
    virtual ~ISpatulaTool() = default;

    virtual float brushSize() const = 0;
    virtual void setBrushSize(float size, bool updateSlider) = 0;
};
