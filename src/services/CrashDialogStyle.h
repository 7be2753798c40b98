// The dark style sheet both crash-report dialogs share; object names pick the variants
// ("title", "subtitle", "primary", "secondary").
#pragma once

#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

[[nodiscard]] QString crashDialogStyleSheet();
// The grey rule between the heading and the body of a crash-report dialog.
[[nodiscard]] QWidget* crashDialogRule(QWidget* parent);
// A button of the dialogs' button row; `objectName` is "primary" or "secondary".
[[nodiscard]] QPushButton* crashDialogButton(const QString& text, const char* objectName,
                                             QWidget* parent);
// The row under a dialog's body: a stretch, then the secondary and the primary button; the
// primary one is the default button.
void addCrashDialogButtonRow(QBoxLayout* layout, QPushButton* secondary, QPushButton* primary);
// The dialogs' outer layout: spacing 16, margins 28, 28, 28, 24.
[[nodiscard]] QBoxLayout* crashDialogLayout(QWidget* dialog);
