// The strip of buttons under the menu bar: document commands, page size, background colour,
// shape commands and the grid and snap toggles. The main window connects the command buttons;
// the tool bar itself handles the page size and the background colour.
#pragma once

#include "base/CResolution.h"

#include <QColor>
#include <QFrame>
#include <QVector>

class CRenderWindow;
class CResolutionsComboBox;
class CSimpleColorSelector;
class QPushButton;

class CMainToolBar : public QFrame
{
    Q_OBJECT
public:
    explicit CMainToolBar(QWidget* parent);

    // Keep the controls in step with the document without running their handlers.
    void showDocumentSize(int width, int height, UserDefinedEntry userDefined);
    void showBackgroundColor(const QColor& colour);
    void showGridState(bool grid, bool snap);

    QPushButton* m_newButton = nullptr;
    QPushButton* m_openButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_saveAsButton = nullptr;
    QPushButton* m_exportButton = nullptr;
    QPushButton* m_divideButton = nullptr;
    QPushButton* m_simplifyIconButton = nullptr; // triggers Smooth
    QPushButton* m_smoothIconButton = nullptr;   // triggers Simplify
    QPushButton* m_closeOpenButton = nullptr;
    QPushButton* m_horizontalFlipButton = nullptr;
    QPushButton* m_verticalFlipButton = nullptr;
    QPushButton* m_fillUnfillButton = nullptr;
    QPushButton* m_spotlightButton = nullptr;
    QPushButton* m_freezeTexturesButton = nullptr;
    QPushButton* m_gridButton = nullptr;
    QPushButton* m_snapButton = nullptr;
    CResolutionsComboBox* m_resolutionComboBox = nullptr;
    CSimpleColorSelector* m_backgroundColorSelector = nullptr;
    CRenderWindow* m_renderWindow = nullptr;

public slots:
    void onColorChange(QColor colour);
    void onResolutionChanged(CResolution resolution);

private:
    QPushButton* addButton(const QString& icon, int iconSize, bool inverted, bool checkable);
    void placeNext(QWidget* widget, int width);
    void placeWidgets();
    void resizeEvent(QResizeEvent* event) override;

    struct Placed
    {
        QWidget* widget;
        int width; // designed
    };
    QVector<Placed> m_widgets; // left to right
};
