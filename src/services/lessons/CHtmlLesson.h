// The view of lessons written as HTML pages, in a 12-point font; links inside the lesson stay
// in the view, outside addresses open in the system's browser.
#pragma once

#include <QTextBrowser>

class CHtmlLesson : public QTextBrowser
{
    Q_OBJECT
public:
    explicit CHtmlLesson(QWidget* parent = nullptr);
};
