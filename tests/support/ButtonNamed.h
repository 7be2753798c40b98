// Finding a dialog's push button by the text it shows, as a person reading the dialog would.
#pragma once

class QPushButton;
class QString;
class QWidget;

// The first push button below `parent` whose text is `text`, or null when there is none.
QPushButton* buttonNamed(const QWidget& parent, const QString& text);
