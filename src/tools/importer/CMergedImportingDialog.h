// Asks how a shape file merges into the drawing: which of its frames, and whether the current
// skins and same-group objects morph into the new content or are hidden behind it.
#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class CMergedImportingDialog;
}

class QCheckBox;
class QRadioButton;

class CMergedImportingDialog : public QDialog
{
    Q_OBJECT
public:
    // The frame box offers minimum .. maximum.
    CMergedImportingDialog(int minimum, int maximum, QWidget* parent);
    ~CMergedImportingDialog() override;

    int frameIndex() const;
    bool isInvalidateOldSkinChecked() const;
    bool isInvalidateOldGroupsChecked() const;
    bool isMorphChecked() const;

    QCheckBox* invalidateOldSkinCheckBox() const;
    QCheckBox* invalidateOldGroupsCheckBox() const;
    QRadioButton* hideRadioButton() const;
    QRadioButton* morphRadioButton() const;

    // The two check boxes read as hide options while Hide all is chosen, else as morph options.
    void updateOptionTexts();

private slots:
    void on_cancelButton_clicked();
    void on_okButton_clicked();
    void on_radioMorph_toggled(bool checked);

private:
    std::unique_ptr<Ui::CMergedImportingDialog> m_ui;
    // Morph skins, morph objects, hide skins, hide objects.
    QStringList m_optionTexts;
};
