// A push button that reports the pointer entering and leaving it.
#pragma once

#include <QPushButton>

class CHoverPushButtons : public QPushButton
{
    Q_OBJECT
public:
    explicit CHoverPushButtons(QWidget* parent);

signals:
    void onEnter();
    void onLeave();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
