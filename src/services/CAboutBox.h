// The about box: logo, version, legal notices and the link to the product's web site.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class CAboutBox;
}

class CAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit CAboutBox(QWidget* parent = nullptr);
    ~CAboutBox() override;

private slots:
    void on_okButton_clicked();

private:
    std::unique_ptr<Ui::CAboutBox> m_ui;
};
