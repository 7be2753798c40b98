// One row of the brush library: a preset's stroke sample with its name at the top right.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class CPenSampleWidget : public QWidget
{
    Q_OBJECT
public:
    // The height taken is the sample's, and never less than the name's line: a preset without
    // a sample (an invisible stroke) or with a damaged file is still seen and can be chosen.
    CPenSampleWidget(int width, int height, const QString& presetName, const QImage& sample,
                     QWidget* parent, bool readable = true);

    QString fileName() const { return m_presetName; }
    int sampleHeight() const { return m_height; }
    // The words of the row: the name, and a note when the file could not be read.
    QString shownText() const;
    // The words as drawn: wider than the row, their middle is elided and the row's tool tip
    // holds them whole.
    QString drawnText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont nameFont() const;

    int m_width;
    int m_height;
    QString m_presetName;
    QImage m_sample;
    bool m_readable;
};
