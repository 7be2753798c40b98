// The main window's status bar: a message too long for the room left of the permanent widgets
// ends in an ellipsis instead of being cut mid-letter, and its whole text shows as a tool tip.
#pragma once

#include <QStatusBar>

class CStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit CStatusBar(QWidget* parent);

    // Where the message is drawn: from the left margin to just short of the first permanent
    // widget.
    QRect messageRect() const;
    // The message as drawn: whole, or elided to the room of messageRect.
    QString shownMessage() const;
    // The tool tip at a point of the bar: the whole message over an elided one, else nothing.
    QString toolTipAt(const QPoint& pos) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
