// Asks whether a merge fits the imported content to the selected objects only or to the whole
// scene.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class CMergeTargetSelectionDialog;
}

class CMergeTargetSelectionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CMergeTargetSelectionDialog(QWidget* parent);
    ~CMergeTargetSelectionDialog() override;

    // Merge only with the selected objects; false: with the entire scene.
    bool isSelectionOnly() const;

private:
    std::unique_ptr<Ui::CMergeTargetSelectionDialog> m_ui;
};
