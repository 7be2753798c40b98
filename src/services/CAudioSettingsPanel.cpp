#include "CAudioSettingsPanel.h"

#include "ui_CAudioSettingsPanel.h"

#include "audio/CAudioDevice.h"
#include "model/CLumevoraSettings.h"

#include <QSignalBlocker>

#include <algorithm>

namespace {

constexpr unsigned LowRate = 44100;
constexpr unsigned HighRate = 48000;

} // namespace

CAudioSettingsPanel::CAudioSettingsPanel(QWidget* parent, AudioOutputHooks hooks)
    : QWidget(parent), m_ui(std::make_unique<Ui::CAudioSettingsPanel>()), m_hooks(std::move(hooks))
{
    m_ui->setupUi(this);
    const QSignalBlocker blocker(m_ui->deviceComboBox);
    // The blank entry stands for no chosen device.
    m_ui->deviceComboBox->addItem(QString(), -1);
    const QHash<int, QString> devices =
        m_hooks.deviceList ? m_hooks.deviceList() : CAudioDevice::GetDeviceList();
    QList<int> indices = devices.keys();
    std::sort(indices.begin(), indices.end());
    for (const int index : indices)
        m_ui->deviceComboBox->addItem(devices.value(index), index);

    const CLumevoraSettings* settings = CLumevoraSettings::instance;
    m_ui->deviceComboBox->setCurrentIndex(m_ui->deviceComboBox->findText(
        settings->audioDeviceName(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    // Any rate but the lower one is stored back as the higher one, and so shown as it.
    m_ui->radio44100->setChecked(settings->audioSampleRate() == int(LowRate));
    m_ui->radio48000->setChecked(settings->audioSampleRate() != int(LowRate));
    m_ui->scrubbingCheckbox->setChecked(settings->useAudioScrubbing());
}

CAudioSettingsPanel::~CAudioSettingsPanel() = default;

void CAudioSettingsPanel::apply()
{
    CLumevoraSettings* settings = CLumevoraSettings::instance;
    const QString deviceName = m_ui->deviceComboBox->currentText();
    const unsigned rate = m_ui->radio44100->isChecked() ? LowRate : HighRate;
    settings->setAudioDeviceName(deviceName);
    settings->setAudioSampleRate(int(rate));
    // The output reads the scrubbing choice from the store, so it is stored before reopening.
    settings->setUseAudioScrubbing(m_ui->scrubbingCheckbox->isChecked());
    if (m_hooks.openAudioDevice)
        m_hooks.openAudioDevice(deviceName, rate);
}
