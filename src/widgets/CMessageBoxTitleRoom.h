// Makes every message box wide enough for its title. Qt sizes a message box for its text and
// leaves the title a few pixels more; a window manager writes the title beside an icon and three
// buttons, so a short text cut "Export File Name" down to "Exp… me".
#pragma once

#include <QObject>

class QMessageBox;

class CMessageBoxTitleRoom : public QObject
{
public:
    using QObject::QObject;

    // Installed on the application: makes room in each message box just before it shows.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The width a title bar needs for the box's title: the title in bold and room for the
    // window manager's icon and buttons, at most half the screen.
    static int neededWidth(const QMessageBox& box);
    // Gives the box's layout a row as wide as its title needs. The box still sizes and wraps its
    // own text; the row only raises the width it starts from.
    static void makeRoom(QMessageBox& box);
};
