// Small helpers for actions and for rows of buttons styled as one segmented control.
#pragma once

#include <QString>

class QAction;
class QWidget;

void setActionShortcut(QAction* action, const QString& keys);

// Says in a message box why a blank name was refused: `why` is blankNameText or
// blankFileNameText of what was typed (see base/BlankName.h).
void tellBlankName(QWidget* parent, const QString& why);

void setLeftSegmentStyle(QWidget* widget);
void setMiddleSegmentStyle(QWidget* widget);
void setRightSegmentStyle(QWidget* widget);
void setSingleSegmentStyle(QWidget* widget);
