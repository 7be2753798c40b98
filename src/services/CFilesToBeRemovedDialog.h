// Lists files that an earlier installation left and this version no longer needs, each with a
// check box, and deletes the checked ones when the user presses OK.
#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class CFilesToBeRemovedDialog;
}

class QListWidget;

class CFilesToBeRemovedDialog : public QDialog
{
    Q_OBJECT
public:
    CFilesToBeRemovedDialog(const QStringList& files, QWidget* parent = nullptr);
    ~CFilesToBeRemovedDialog() override;

    QListWidget* listWidget() const;

private slots:
    void on_CFilesToBeRemovedDialog_accepted();

private:
    std::unique_ptr<Ui::CFilesToBeRemovedDialog> m_ui;
};
