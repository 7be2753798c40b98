/*
 * Supplies a default paint() that does nothing, so subclasses may override it.
 */
#include "CLessonAnnotation.h"

#include <QtGlobal>

void CLessonAnnotation::paint(QPainter* painter, int x, int y)
{
    Q_UNUSED(painter)
    Q_UNUSED(x)
    Q_UNUSED(y)
}
