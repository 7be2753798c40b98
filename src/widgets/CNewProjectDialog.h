// Asks for the size of a new drawing: a table of page tiles from g_resolutions and two size
// fields, which only the first tile (the user-defined size) lets the user edit.
#pragma once

#include "CBaseWindow.h"

#include "base/CResolution.h"

#include <QSize>
#include <functional>
#include <vector>

class QPushButton;
class QSpinBox;
class QTableWidget;

class CNewProjectDialog : public CBaseWindow
{
    Q_OBJECT
public:
    // Runs when the dialog closes and checkVersionOnClose is set (the version check).
    static std::function<void()> s_versionCheckHook;

    CNewProjectDialog(QWidget* parent, bool checkVersionOnClose);

    bool hasChosenSize() const { return m_width > 0 && m_height > 0; }
    QSize chosenSize() const { return QSize(m_width, m_height); }

    QTableWidget* table() const { return m_table; }
    QSpinBox* widthSpinBox() const { return m_widthSpinBox; }
    QSpinBox* heightSpinBox() const { return m_heightSpinBox; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

public slots:
    void onItemSelected(int width, int height);
    void onOkButtonClick(bool checked);
    void onCancelButtonClick(bool checked);
    void onAccepted();
    void onRejected();
    void onCurrentCellChanged(int currentRow, int currentColumn, int previousRow,
                              int previousColumn);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createTemplateTable();
    void createButtons();
    void createSizeFields();
    void fillTemplates();
    void placeWidgets();

    bool m_checkVersionOnClose;
    int m_width = -1;
    int m_height = -1;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QSpinBox* m_widthSpinBox = nullptr;
    QSpinBox* m_heightSpinBox = nullptr;
    struct SizeRowWidget
    {
        QWidget* widget;
        int x;
        int down; // below the buttons' top
    };
    std::vector<SizeRowWidget> m_sizeRow; // the size fields and their labels
    std::vector<CResolution> m_templates;
    QTableWidget* m_table = nullptr;
};
