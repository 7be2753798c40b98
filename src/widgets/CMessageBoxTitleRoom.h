// Makes every message box show its whole title and text. Qt sizes a message box for its text and
// leaves the title a few pixels more; a window manager writes the title beside an icon and three
// buttons, so a short text cut "Export File Name" down to "Exp… me". Qt wraps a text only between
// words, so a file name or a folder wider than the box ran off its edge.
#pragma once

#include <QObject>

class QMessageBox;

class CMessageBoxTitleRoom : public QObject
{
public:
    // Installed on the application: breaks long words and makes room in each message box just
    // before it shows. Also keeps the break places out of what is copied from a box.
    explicit CMessageBoxTitleRoom(QObject* parent = nullptr);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The width a title bar needs for the box's title: the title in bold and room for the
    // window manager's icon and buttons, at most half the screen.
    static int neededWidth(const QMessageBox& box);
    // Gives the box's layout a row as wide as its title needs. The box still sizes and wraps its
    // own text; the row only raises the width it starts from.
    static void makeRoom(QMessageBox& box);
    // The widest a line of the box's text may be: Qt wraps a long text to half the screen, at
    // most 500 pixels, beside the icon.
    static int textRoom(const QMessageBox& box);
    // Gives every word of the box's text and informative text that is wider than textRoom places
    // to break, after a path's separators first (see LineBreaks.h), and lets the text be
    // selected. A text that Qt would only guess to be rich (a name with "<" in it) is shown as
    // plain text, every character as it is.
    static void breakLongWords(QMessageBox& box);
};
