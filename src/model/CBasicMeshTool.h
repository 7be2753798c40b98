// A tool without widgets: makes plain meshes with the traits of a tool id. It stands in for the
// canvas's tools where there is no canvas (reading documents in tests and command-line runs).
#pragma once

#include "model/IMeshTool.h"

class CBasicMeshTool : public IMeshTool
{
public:
    struct Traits
    {
        bool shape = false;
        bool brushStroke = false;
        bool controlPoint = false;
        bool controlPoints = false;
        bool saved = true;
    };

    CBasicMeshTool(int id, const Traits& traits);
    // The traits of the tool that has that id in the program.
    static Traits traitsOf(int id);

    C2DMesh* createMesh() override;
    bool isShapeTool() override { return m_traits.shape; }
    bool isBrushStrokeTool() override { return m_traits.brushStroke; }
    bool isControlPointTool() override { return m_traits.controlPoint; }
    bool hasControlPoints() override { return m_traits.controlPoints; }
    bool isSavedInDocument() override { return m_traits.saved; }

private:
    Traits m_traits;
};
