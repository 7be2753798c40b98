// A popup menu that tells which action the mouse is over.
#pragma once

#include <QMenu>

class CMenu : public QMenu
{
    Q_OBJECT
public:
    explicit CMenu(QWidget* parent);

signals:
    void onActionHover(QAction* action);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};
