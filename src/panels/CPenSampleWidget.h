// One row of the brush library: a preset's stroke sample with its name at the top right.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class CPenSampleWidget : public QWidget
{
    Q_OBJECT
public:
    // The height taken is the sample's (0 without a sample).
    CPenSampleWidget(int width, int height, const QString& presetName, const QImage& sample,
                     QWidget* parent);

    QString fileName() const { return m_presetName; }
    int sampleHeight() const { return m_height; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_width;
    int m_height;
    QString m_presetName;
    QImage m_sample;
};
