// Preferences page "Audio": output device by name, sample rate and mouse scrubbing.
#pragma once

#include "AudioOutputHooks.h"

#include <QWidget>
#include <memory>

namespace Ui {
class CAudioSettingsPanel;
}

class CAudioSettingsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CAudioSettingsPanel(QWidget* parent = nullptr, AudioOutputHooks hooks = {});
    ~CAudioSettingsPanel() override;

    // Stores the three values, without saving, then reopens the output with them.
    void apply();

private:
    std::unique_ptr<Ui::CAudioSettingsPanel> m_ui;
    AudioOutputHooks m_hooks;
};
