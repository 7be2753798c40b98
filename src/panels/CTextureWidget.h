// The image view of the texture dialogs: the image stretched over the whole widget on a light
// checker that shows its transparency.
#pragma once

#include "base/CStretchedPicture.h"

#include <QImage>
#include <QWidget>

class CTextureWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CTextureWidget(QWidget* parent);

    // Not owned; null shows the checker alone. No repaint of its own.
    void setImage(QImage* image) { m_image = image; }
    QImage* image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage* m_image = nullptr;
    QImage m_checkerImage;
    CStretchedPicture m_shown;
};
