// A picture to read colours from: hovering shows the colour under the pointer, and a press drags
// it out as colour text onto a palette cell or a shape. Keys still reach the canvas.
#pragma once

#include "base/CStretchedPicture.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QLabel>

class QFrame;

class CImagePreviewWidget : public QLabel
{
    Q_OBJECT
public:
    explicit CImagePreviewWidget(QWidget* parent);

    void setImage(const QImage& picture);
    // The pixel drawn under `local` in the stretched picture; invalid outside it.
    QColor colorAt(const QPoint& local) const;

    QImage image;

    // The picture's own size, so that the dialog opens as large as the picture (within the
    // screen).
    QSize sizeHint() const override;

signals:
    void colorPicked(QColor color);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Draws the picture stretched over the whole label.
    void paintEvent(QPaintEvent* event) override;

private:
    CStretchedPicture m_shown;
};

class CColorInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CColorInfoWidget(QWidget* parent);

    QLabel* valueLabel;
    QFrame* swatch;

public slots:
    void updateColor(QColor color);
};

class CImageColorPickerDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CImageColorPickerDialog(QWidget* parent);

    // Asks for a picture; false (and nothing shown) when the user chose none.
    bool choosePicture();

    QLabel* instructionLabel;
    CImagePreviewWidget* preview;
    CColorInfoWidget* colorInfo;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};
