// The small picture beside a panel slider that shows what the pen property does to a stroke:
// stamp size, rotation, transparency, the two noises, spacing, and size or transparency growing
// along a stroke. Inactive (no texture, dynamics off) it shows a cross.
#pragma once

#include <QColor>
#include <QImage>
#include <QPen>
#include <QString>
#include <QWidget>

class CSlider;

// The float setters go through setAndRepaint, while the kind, the slider and the inactive tool tip
// are merely stored; setting one of those three asks for no repaint of its own.
class CPropertyExplainWidget : public QWidget
{
    Q_OBJECT
public:
    enum EExplainTypes
    {
        Size = 0,
        Rotation = 1,
        Transparency = 2,
        RotationNoise = 3,
        PositionNoise = 4,
        Spacing = 5,
        SizeDynamics = 6,
        TransparencyDynamics = 7,
    };

    explicit CPropertyExplainWidget(QWidget* parent);

    EExplainTypes explainType() const { return m_explainType; }
    void setExplainType(const EExplainTypes& type) { m_explainType = type; }
    CSlider* slider() const { return m_slider; }
    void setSlider(CSlider* slider) { m_slider = slider; }
    QString toolTipText() const { return m_toolTipText; }
    void setToolTipText(const QString& text);
    QString inactiveToolTipText() const { return m_inactiveToolTipText; }
    void setInactiveToolTipText(const QString& text) { m_inactiveToolTipText = text; }
    bool isActive() const { return m_active; }
    void setActive(bool active);

    float sizeLimit() const { return m_sizeLimit; }
    // A limit of zero or less, or NaN, is refused by passing the present limit on again: with 50
    // set, setSizeLimit(0) leaves 50.
    void setSizeLimit(float v) { setAndRepaint(m_sizeLimit, v > 0.0f ? v : m_sizeLimit); }
    float sizeValue() const { return m_sizeValue; }
    // Not checked against m_sizeLimit. The settings panel passes the pen width times its scale
    // divided by 1.5, so a width of 2 at scale 3 arrives as 4.
    void setSizeValue(float v) { setAndRepaint(m_sizeValue, v); }
    float rotation() const { return m_rotation; }
    // In degrees and not wrapped here: the panel hands over the pen's angle as it is, so 400 can
    // arrive.
    void setRotation(float v) { setAndRepaint(m_rotation, v); }
    float rotationNoise() const { return m_rotationNoise; }
    void setRotationNoise(float v) { setAndRepaint(m_rotationNoise, v); }
    float positionNoise() const { return m_positionNoise; }
    void setPositionNoise(float v) { setAndRepaint(m_positionNoise, v); }
    float spacing() const { return m_spacing; }
    void setSpacing(float v) { setAndRepaint(m_spacing, v); }
    float transparency() const { return m_transparency; } // percent, 100 opaque
    void setTransparency(const float& v) { setAndRepaint(m_transparency, v); }
    float minSize() const { return m_minSize; }
    // Minimum and maximum are set by separate calls and not compared here, so between the two the
    // minimum may stand above the maximum.
    void setMinSize(float v) { setAndRepaint(m_minSize, v); }
    float maxSize() const { return m_maxSize; }
    void setMaxSize(float v) { setAndRepaint(m_maxSize, v); }
    float sizeStep() const { return m_sizeStep; }
    void setSizeStep(float v) { setAndRepaint(m_sizeStep, v); }
    float minTransparency() const { return m_minTransparency; }
    // In percent, like transparency(): the panel passes slider positions, so a pen alphaMin of
    // 0.25 arrives as 25.
    void setMinTransparency(float v) { setAndRepaint(m_minTransparency, v); }
    float maxTransparency() const { return m_maxTransparency; }
    void setMaxTransparency(float v) { setAndRepaint(m_maxTransparency, v); }
    float transparencyStep() const { return m_transparencyStep; }
    void setTransparencyStep(float v) { setAndRepaint(m_transparencyStep, v); }
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& c);
    // The checker keeps its old colour until the next resize.
    QColor checkerColor() const { return m_checkerColor; }
    void setCheckerColor(const QColor& c);
    QColor lineColor() const { return m_linePen.color(); }
    void setLineColor(const QColor& c);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The canvas of the panel this picture stands in (the pop-up's parent), or null.
    QWidget* canvas() const;
    // Takes the field by reference, so one helper serves the float properties and no setter needs
    // a repaint call of its own.
    void setAndRepaint(float& field, float value);
    void paintSize(QPainter& p);
    void paintSquareAtCentre(QPainter& p, const QColor& colour, float degrees);
    void paintNoise(QPainter& p, bool rotationNoise);
    void paintSpacing(QPainter& p);
    // Serves both growing kinds, with sizes telling them apart. The step setters accept zero and
    // negative values, so the drawing cannot count on the steps ever reaching the end.
    void paintDynamics(QPainter& p, float start, float step, float end, bool sizes);

    CSlider* m_slider = nullptr; // not owned
    QString m_toolTipText;
    bool m_active = true;
    QString m_inactiveToolTipText;
    QPen m_linePen;
    QColor m_checkerColor = Qt::black;
    QColor m_fillColor = Qt::white;
    QImage m_checkerImage;
    EExplainTypes m_explainType = Size;
    // Above zero from the start, and setSizeLimit keeps it so.
    float m_sizeLimit = 50.0f;
    // Both size bounds start at zero, so there is no range to show until the panel's
    // updateExplainWidgets passes the pen's own.
    float m_minSize = 0.0f;
    float m_maxSize = 0.0f;
    float m_sizeValue = 10.0f;
    float m_sizeStep = 1.0f;
    float m_rotation = 0.0f;
    float m_rotationNoise = 0.0f;
    float m_positionNoise = 0.0f;
    float m_spacing = 0.0f;
    float m_transparency = 100.0f;
    // With these defaults the transparency grows from 10 to 100 in 18 steps of 5.
    float m_minTransparency = 10.0f;
    float m_maxTransparency = 100.0f;
    float m_transparencyStep = 5.0f;
};
