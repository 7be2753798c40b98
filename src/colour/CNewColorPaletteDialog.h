// Asks for a new palette's name and whether it starts as a copy of the shown palette.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class CNewColorPaletteDialog;
}

class CNewColorPaletteDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CNewColorPaletteDialog(QWidget* parent);
    ~CNewColorPaletteDialog() override;

    QString paletteName() const;
    bool isNewFresh() const;

private:
    std::unique_ptr<Ui::CNewColorPaletteDialog> ui;
};
