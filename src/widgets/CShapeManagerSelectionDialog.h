// The live shape chooser: a small frameless popup at the canvas's top-right corner with one
// button per live shape kind. It never takes the keyboard focus, so drawing keys keep reaching
// the canvas while it is visible. While another window has the focus it steps aside, and comes
// back when the main window has the focus again.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QVector>

class QToolButton;
class QVBoxLayout;
class QWindow;

class CShapeManagerSelectionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CShapeManagerSelectionDialog(QWidget* parent);

    // The widget whose top-right corner the popup sits at (the canvas).
    void setAnchorWidget(QWidget* anchor) { m_anchor = anchor; }
    void addManagerButton(const QString& text, const QPixmap& icon, const QString& toolTip);
    void showPopup();

    const QVector<QToolButton*>& buttons() const { return m_buttons; }
    // Hidden for a window that came over it, to be shown again when its owner has the focus.
    bool isSteppedAside() const { return m_steppedAside; }

    void setVisible(bool visible) override;

signals:
    void shapeManagerSelected(int index);

public slots:
    void handleButtonClicked();

private:
    void followFocusWindow(QWindow* focus);

    // Offsets of the popup from the anchor's top-right corner, in pixels.
    static constexpr int kRightInset = 44;
    static constexpr int kRaise = 65;

    QVBoxLayout* m_layout = nullptr;
    QVector<QToolButton*> m_buttons; // children of the dialog; the list only refers to them
    QPointer<QWidget> m_anchor;
    bool m_steppedAside = false;
    bool m_steppingAside = false; // the hide in progress is the step aside, not the tool's own
};
