#include "colour/CSimpleColorSelector.h"

#include <QColorDialog>
#include <QPainter>
#include <QPushButton>

CSimpleColorSelector::CSimpleColorSelector(const QColor& c, QWidget* parent)
    : QWidget(parent), m_color(c)
{}

void CSimpleColorSelector::setColor(const QColor& c)
{
    m_color = c;
    repaint();
}

void CSimpleColorSelector::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void CSimpleColorSelector::mousePressEvent(QMouseEvent*)
{
    QColorDialog dialog(this);
    dialog.setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    dialog.setCurrentColor(m_color);
    dialog.setWindowTitle(tr("Select Background Color"));

    auto* transparent = new QPushButton(&dialog);
    // The button lies over the dialog's own layout at x 510; where the dialog comes out narrower
    // (its size is fixed by its fonts) the button moves left just enough to be seen whole.
    const int right = dialog.sizeHint().width() - 58 - 4;
    transparent->setGeometry(qMin(510, right), 200, 58, 25);
    transparent->setIcon(QIcon(":images/transparentColorBackground.png"));
    transparent->setToolTip(tr("Use Transparent Background"));
    connect(transparent, &QPushButton::clicked, &dialog, [&dialog] {
        dialog.setCurrentColor(QColor(0, 0, 0, 0));
        dialog.accept();
    });

    if (dialog.exec() != QDialog::Accepted || !dialog.currentColor().isValid())
        return;
    m_color = dialog.currentColor();
    update();
    emit onColorChange(m_color);
}
