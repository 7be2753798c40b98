// Shows one texture stretched over a light checker, with its size in pixels.
#pragma once

#include <QDialog>
#include <memory>

class QImage;
namespace Ui {
class CTextureViewerDialog;
}

class CTextureViewerDialog : public QDialog
{
    Q_OBJECT
public:
    // The image is not owned and may be null.
    CTextureViewerDialog(QWidget* parent, QImage* image);
    ~CTextureViewerDialog() override;

    QString sizeText() const;

private slots:
    void on_buttonBox_accepted();

private:
    QImage* m_image = nullptr;
    std::unique_ptr<Ui::CTextureViewerDialog> ui;
};
