#include "CLastProjectLabel.h"

CLastProjectLabel::CLastProjectLabel(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_MouseTracking);
}

void CLastProjectLabel::mousePressEvent(QMouseEvent*)
{
    emit clicked(m_path);
}
