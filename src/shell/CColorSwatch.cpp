#include "CColorSwatch.h"

#include "base/ImageHelpers.h"

#include <QColorDialog>
#include <QPainter>

CColorSwatch::CColorSwatch(const QColor& colour, QWidget* parent)
    : QPushButton(parent), m_color(colour)
{
    connect(this, &QPushButton::clicked, this, &CColorSwatch::choose);
}

void CColorSwatch::setColor(const QColor& colour)
{
    m_color = colour;
    update();
}

void CColorSwatch::choose()
{
    const QColor chosen = QColorDialog::getColor(m_color, this, tr("Select Background Color"),
                                                 QColorDialog::ShowAlphaChannel);
    if (!chosen.isValid())
        return;
    setColor(chosen);
    emit onColorChange(chosen);
}

void CColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect box = rect().adjusted(4, 6, -4, -6);
    painter.drawImage(box.topLeft(), makeCheckerboardImage(box.width(), box.height(), 5, 5,
                                                           Qt::black, QColor(100, 100, 100)));
    painter.fillRect(box, m_color);
    painter.setPen(QColor(0x22, 0x22, 0x22));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}
