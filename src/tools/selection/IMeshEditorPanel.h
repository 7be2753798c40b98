// The controls of the selection tool's option panel that show the tool's modes. The panel lives
// in a layer above the tools; the tool's setters check its buttons and show its radius slider.
#pragma once

class QAbstractButton;
class QWidget;

class IMeshEditorPanel
{
public:
    virtual ~IMeshEditorPanel() = default;

    // Working modes 0 to 3.
    virtual QAbstractButton* selectorModeButton() const = 0;
    virtual QAbstractButton* scissorModeButton() const = 0;
    virtual QAbstractButton* eraserModeButton() const = 0;
    virtual QAbstractButton* keyFrameRangeModeButton() const = 0;
    // Selection modes 0 to 2.
    virtual QAbstractButton* pointerButton() const = 0;
    virtual QAbstractButton* circleAreaButton() const = 0;
    virtual QAbstractButton* circleAreaMoveButton() const = 0;
    // The radius slider of the two circular selection modes (a QAbstractSlider).
    virtual QWidget* circularAreaSlider() const = 0;
    virtual void showCircularAreaSlider(bool visible) = 0;
};
