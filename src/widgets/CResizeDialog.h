// Asks for a new page size; while the ratio toggle is on, either value follows the other in
// the ratio of the size the dialog was opened with.
#pragma once

#include <QDialog>
#include <QSize>
#include <memory>

class QPushButton;
class QSpinBox;

namespace Ui {
class CResizeDialog;
}

class CResizeDialog : public QDialog
{
    Q_OBJECT
public:
    CResizeDialog(int width, int height, QWidget* parent);
    ~CResizeDialog() override;

    QSize newSize() const;
    bool resizeObjects() const;
    QSpinBox* widthSpinBox() const;
    QSpinBox* heightSpinBox() const;
    QPushButton* aspectRatioButton() const;

private slots:
    void on_resizeButton_clicked();
    void on_cancelButton_clicked();
    void on_widthSpinBox_valueChanged(int width);
    void on_heightSpinBox_valueChanged(int height);

private:
    std::unique_ptr<Ui::CResizeDialog> m_ui;
    int m_originalWidth;
    int m_originalHeight;
};
