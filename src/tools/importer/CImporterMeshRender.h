// The shape importer: a click inserts the library shape chosen in its panel, centred on the click
// and selected, and the next move scales it; with Shift the shape file is merged into the drawing
// after the merge options are asked.
#pragma once

#include "canvas/C2DMeshRender.h"

#include <memory>

class CSelectionMeshRender;

class CImporterMeshRender : public C2DMeshRender
{
    Q_OBJECT

public:
    explicit CImporterMeshRender(CRenderArea* canvas);
    ~CImporterMeshRender() override;

    QImage* iconImage() override;
    void onMousePress(int x, int y, int button) override;
    void onMouseMove(int x, int y, int buttons) override;
    void onMouseRelease(int x, int y, int button) override;

    // The library shape the panel has current; empty without a panel or a shape there.
    QString currentShapeFile();

    bool isScalePending = false;

private:
    void insertShape(const QString& file, int x, int y);
    void mergeShape(const QString& file);
    CSelectionMeshRender* selectionTool() const;

    std::unique_ptr<QImage> m_iconImage;
};
