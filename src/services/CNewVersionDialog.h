// Tells that a newer release is on the product's web site and offers to download it.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class CNewVersionDialog;
}

class QLabel;

class CNewVersionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CNewVersionDialog(QWidget* parent = nullptr);
    ~CNewVersionDialog() override;

    QLabel* versionLabel() const;
    QLabel* messageLabel() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_downloadButton_clicked();
    void on_CancelButton_clicked();

private:
    std::unique_ptr<Ui::CNewVersionDialog> m_ui;
};

// Shows the dialog modally when `newVersion` is a version other than the running one; the
// fetched text is shown as plain text, never as markup.
void showNewVersionDialog(QString newVersion, QWidget* parent);
