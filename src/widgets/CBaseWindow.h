// Base of the frameless dialogs: paints its own title band and moves when dragged by it.
#pragma once

#include <QDialog>
#include <QPoint>

class CBaseWindow : public QDialog
{
public:
    explicit CBaseWindow(QWidget* parent);

    bool isDragging() const { return m_dragging; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint m_dragOffset; // grab point minus the window's top-left corner, global coordinates
    bool m_dragging = false;
};
