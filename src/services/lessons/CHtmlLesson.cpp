/*
 * Changes only the point size, keeping the rest of the inherited font.
 */
#include "CHtmlLesson.h"

CHtmlLesson::CHtmlLesson(QWidget* parent) : QTextBrowser(parent)
{
    QFont inherited = font();
    inherited.setPointSize(12);
    setFont(inherited);
}
