// One shared, timed tool tip: stays up while showText keeps being called (a slider being
// dragged) and hides 700 ms after the last call.
#pragma once

#include <QPoint>
#include <QTimer>
#include <QWidget>

class QLabel;

class CToolTip : public QWidget
{
    Q_OBJECT
public:
    explicit CToolTip(QWidget* parent);
    ~CToolTip() override;

    static void showText(QPoint pos, const QString& text);
    static CToolTip* instance() { return s_instance; }
    QString text() const;

public slots:
    void onTimerTimeout();

private:
    static constexpr int kHideDelayMs = 700;
    static CToolTip* s_instance;

    QPoint m_lastPos;
    QTimer m_timer;
    QLabel* m_label = nullptr;
};
