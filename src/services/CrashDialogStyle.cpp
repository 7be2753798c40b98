#include "CrashDialogStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QString crashDialogStyleSheet()
{
    return QStringLiteral(
        "QDialog { background-color: #1e1e2e; color: #cdd6f4;"
        " font-family: \"Segoe UI\", \"Ubuntu\", sans-serif; font-size: 13px; }"
        "QLabel { color: #cdd6f4; }"
        "QLabel#title { font-size: 16px; font-weight: bold; color: #f38ba8; }"
        "QLabel#subtitle { color: #a6adc8; font-size: 12px; }"
        "QLineEdit, QTextEdit { background-color: #313244; border: 1px solid #45475a;"
        " border-radius: 6px; color: #cdd6f4; padding: 6px 10px;"
        " selection-background-color: #89b4fa; }"
        "QLineEdit:focus, QTextEdit:focus { border-color: #89b4fa; }"
        "QPushButton { border-radius: 6px; padding: 8px 22px; font-size: 13px;"
        " font-weight: 600; }"
        "QPushButton#primary { background-color: #89b4fa; color: #1e1e2e; border: none; }"
        "QPushButton#primary:hover { background-color: #b4d0ff; }"
        "QPushButton#primary:pressed { background-color: #74a5e8; }"
        "QPushButton#primary:disabled { background-color: #45475a; color: #6c7086; }"
        "QPushButton#secondary { background-color: transparent; color: #a6adc8;"
        " border: 1px solid #45475a; }"
        "QPushButton#secondary:hover { border-color: #89b4fa; color: #cdd6f4; }"
        "QPushButton#secondary:pressed { background-color: #313244; }");
}

QWidget* crashDialogRule(QWidget* parent)
{
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    // Under a style sheet the line's own shading is not drawn at all: a one-pixel band filled
    // with the rule's colour shows it.
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("color: #45475a; background-color: #45475a;"));
    return rule;
}

QPushButton* crashDialogButton(const QString& text, const char* objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QBoxLayout* crashDialogLayout(QWidget* dialog)
{
    auto* layout = new QVBoxLayout(dialog);
    layout->setSpacing(16);
    layout->setContentsMargins(28, 28, 28, 24);
    return layout;
}

void addCrashDialogButtonRow(QBoxLayout* layout, QPushButton* secondary, QPushButton* primary)
{
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch();
    buttons->addWidget(secondary);
    buttons->addWidget(primary);
    primary->setDefault(true);
    layout->addLayout(buttons);
}
