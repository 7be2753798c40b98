// The "Brush library": a tool's brush presets as a column of stroke samples; a double click picks
// one and closes the window. Loading the chosen preset is the caller's.
#pragma once

#include "widgets/CBaseWindow.h"

class C2DMeshRender;
class CPenSampleWidget;
class QPoint;
class QTableWidget;

class CPenSelectionDialog : public CBaseWindow
{
    Q_OBJECT
public:
    CPenSelectionDialog(C2DMeshRender* tool, QWidget* parent);

    // Runs the library modally with its right edge against the groups panel (or against
    // fallbackCorner when there is no window) and gives the chosen preset's name, or empty.
    static QString choosePreset(C2DMeshRender* tool, const QPoint& fallbackCorner);

    // The double-clicked sample, null when the window closed without a choice.
    CPenSampleWidget* selectedSample() const { return m_selectedSample; }
    QTableWidget* table() const { return m_table; }

public slots:
    void onCellDoubleClicked(int row, int column);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTableWidget* m_table = nullptr;
    C2DMeshRender* m_tool = nullptr; // not owned
    CPenSampleWidget* m_selectedSample = nullptr;
};
