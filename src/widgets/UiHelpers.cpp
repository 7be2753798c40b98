/*
 * Sets a shortcut, shows a warning and styles buttons by their place in a row. The four segment
 * functions differ only in the corner radii they pass on: 10 pixels where the row ends, 0 where
 * another segment adjoins.
 */
#include "UiHelpers.h"

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

void setActionShortcut(QAction* action, const QString& keys)
{
    // NativeText reads the keys in the form the platform shows to the user, so the string must be
    // in that form and not the portable one.
    action->setShortcut(QKeySequence(keys, QKeySequence::NativeText));
}

void tellBlankName(QWidget* parent, const QString& why)
{
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("UiHelpers", "No name"), why,
                    QMessageBox::Ok, parent);
    box.exec();
}

namespace {

void setSegmentStyle(QWidget* widget, int topLeft, int bottomLeft, int topRight, int bottomRight)
{
    // setStyleSheet() replaces the widget's whole sheet, so a style set on it before is lost.
    widget->setStyleSheet(QStringLiteral("height:24px; width:100px; border-width:0px; "
                                         "border-top-left-radius: %1px; "
                                         "border-bottom-left-radius: %2px; "
                                         "border-top-right-radius: %3px; "
                                         "border-bottom-right-radius: %4px;")
                              .arg(topLeft)
                              .arg(bottomLeft)
                              .arg(topRight)
                              .arg(bottomRight));
}

} // namespace

void setLeftSegmentStyle(QWidget* widget)
{
    setSegmentStyle(widget, 10, 10, 0, 0);
}

void setMiddleSegmentStyle(QWidget* widget)
{
    setSegmentStyle(widget, 0, 0, 0, 0);
}

void setRightSegmentStyle(QWidget* widget)
{
    setSegmentStyle(widget, 0, 0, 10, 10);
}

void setSingleSegmentStyle(QWidget* widget)
{
    setSegmentStyle(widget, 10, 10, 10, 10);
}
