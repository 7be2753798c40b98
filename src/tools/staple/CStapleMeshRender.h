// The staple tool: a click inserts a staple, a one-vertex marker that stands for the groups its
// vertex belongs to. Shown only in edition mode (a circle, a square hit area and the owning
// group's name), never rendered into the picture; a selector click on it selects its groups.
#pragma once

#include "canvas/C2DMeshRender.h"

#include <vector>

class CStapleMeshRender : public C2DMeshRender
{
    Q_OBJECT

public:
    explicit CStapleMeshRender(CRenderArea* canvas);

    IToolPanel* settingsPanel() override;
    void onMousePress(int x, int y, int button) override;
    void drawEditOverlay(C2DMesh* mesh) override;
    void paintOverlay(C2DMesh* mesh, QPainter* painter) override;
    void applyMeshWideProperty(C2DMesh* mesh, int property) override;
    bool isPenEditable(C2DMesh* mesh) override;
    void onWholeMeshSelected(C2DMesh* mesh) override;

    // The first group, in document order, that belongs to the staple; null when none does.
    C2DMesh* stapleGroupOf(C2DMesh* staple) const;
    QString stapleGroupName(C2DMesh* staple) const;
    // Selects every group the staple owns and, through staples inside those groups, the groups
    // they own in turn; each staple is visited once.
    void selectStapleGroups(C2DMesh* staple, std::vector<C2DMesh*>* visited);

private:
    // The staple is the only selected member of the group (or the group is empty).
    bool noOtherGroupMemberSelected(C2DMesh* staple, C2DMesh* group) const;
    // Whether the staple's vertex is the group's first staple member visible at the current
    // frame; "spotlight" groups belong to no staple.
    bool groupBelongsTo(const C2DMesh* group, const C2DVertex* stapleVertex) const;
    // The staple's single vertex, when the mesh is one the tool can use.
    C2DVertex* stapleVertexOf(C2DMesh* staple) const;
    int currentFrame() const;
};
