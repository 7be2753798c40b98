// The live shape chooser: a small frameless popup at the canvas's top-right corner with one
// button per live shape kind. It never takes the keyboard focus, so drawing keys keep reaching
// the canvas while it is visible.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QVector>

class QToolButton;
class QVBoxLayout;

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

signals:
    void shapeManagerSelected(int index);

public slots:
    void handleButtonClicked();

private:
    // Offsets of the popup from the anchor's top-right corner, in pixels.
    static constexpr int kRightInset = 44;
    static constexpr int kRaise = 65;

    QVBoxLayout* m_layout = nullptr;
    QVector<QToolButton*> m_buttons; // children of the dialog; the list only refers to them
    QPointer<QWidget> m_anchor;
};
