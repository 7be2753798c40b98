// A small busy indicator: up to four dots that appear one after another, each more opaque than
// the one before, then vanish and start over (one step every 200 ms).
#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

class CWaitingWidget : public QWidget
{
    Q_OBJECT
public:
    // Starts animating at once.
    explicit CWaitingWidget(QWidget* parent = nullptr);

    void start();
    void stop();

    QColor color() const { return m_color; }
    // Shown from the next step on.
    void setColor(const QColor& color) { m_color = color; }

    // How many dots are drawn now, 0 to 4.
    int step() const { return m_step; }
    bool isRunning() const { return m_timer.isActive(); }

    // The alpha of dot `index` when `step` dots are drawn.
    static int dotAlpha(int index, int step);

public slots:
    void onTimer();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::white;
    QTimer m_timer;
    int m_dotCount = 4;
    int m_step = 0;
};
