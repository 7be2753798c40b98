// What the model asks of the tool that made a mesh. The canvas's tool class derives from it, so a
// mesh can name its tool without the model knowing any widget.
#pragma once

class C2DMesh;

class IMeshTool
{
public:
    virtual ~IMeshTool() = default;

    // Copied into C2DMesh::kind of every mesh the tool makes, and stored in the document.
    int toolId = 0;

    // A new mesh of this tool, not yet in any list.
    virtual C2DMesh* createMesh() = 0;

    virtual bool isShapeTool() = 0;
    virtual bool isBrushStrokeTool() = 0;
    virtual bool isControlPointTool() = 0;
    virtual bool hasControlPoints() = 0;
    virtual bool isSavedInDocument() = 0;
};
