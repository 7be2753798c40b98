// Edits the document's background grid: shown or not, cell size, line width and colour, and the
// snap scale. It only shows the values it is given and hands the edited ones back.
#pragma once

#include <QColor>
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

class CGridSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    CGridSettingsDialog(const QColor& color, int width, int height, bool enabled, double lineWidth,
                        float snapScale, QWidget* parent);

    QColor color() const;
    int gridWidth() const;
    int gridHeight() const;
    bool isGridEnabled() const;
    double lineWidth() const;
    // The divisor of the grid cell that snapping uses (4 for "1/4"); 1 when none is chosen.
    float snapScale() const;

    void updateColorButton();

public slots:
    void onChooseColor();

private:
    QColor m_color;
    QButtonGroup* m_snapGroup = nullptr;
    QLabel* m_iconLabel = nullptr;
    QSpinBox* m_widthSpinBox = nullptr;
    QSpinBox* m_heightSpinBox = nullptr;
    QDoubleSpinBox* m_lineWidthSpinBox = nullptr;
    QCheckBox* m_enableCheckBox = nullptr;
    QLabel* m_colorPreview = nullptr;
    QPushButton* m_colorButton = nullptr;
};
