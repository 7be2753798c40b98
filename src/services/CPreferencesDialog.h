// The modal preferences dialog: a list of page icons beside the four settings pages. OK applies
// every page to the settings store; Cancel discards every change.
#pragma once

#include "AudioOutputHooks.h"

#include <QDialog>
#include <memory>

class QListWidgetItem;
class CAudioSettingsPanel;
class CGeneralSettingsPanel;
class CGPUSettingsPanel;
class CTabletPenSettingsPanel;

class CPreferencesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CPreferencesDialog(QWidget* parent, AudioOutputHooks audioHooks = {});
    ~CPreferencesDialog() override;

public slots:
    void changePage(QListWidgetItem* current, QListWidgetItem* previous);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on_CPreferencesDialog_accepted();

private:
    struct Form;
    void createPageList();
    void growToShowEveryPageIcon();

    std::unique_ptr<Form> m_form;
    CGPUSettingsPanel* m_gpuPage = nullptr;
    CGeneralSettingsPanel* m_generalPage = nullptr;
    CAudioSettingsPanel* m_audioPage = nullptr;
    CTabletPenSettingsPanel* m_tabletPenPage = nullptr;
};
