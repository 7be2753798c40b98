#include "SettingsPageLayout.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

ScrollingPage makeScrollingPage(QWidget* page)
{
    ScrollingPage parts;
    parts.verticalLayout = new QVBoxLayout(page);
    parts.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    parts.verticalLayout->setSpacing(0);
    parts.verticalLayout->setContentsMargins(0, 0, 0, 0);
    parts.scrollArea = new QScrollArea(page);
    parts.scrollArea->setObjectName(QStringLiteral("scrollArea"));
    parts.scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    parts.scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    parts.scrollArea->setWidgetResizable(true);
    parts.scrollAreaWidgetContents = new QWidget();
    parts.scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    return parts;
}

void finishScrollingPage(const ScrollingPage& parts)
{
    parts.scrollArea->setWidget(parts.scrollAreaWidgetContents);
    parts.verticalLayout->addWidget(parts.scrollArea);
}

QFrame* makeSeparatorLine(const char* objectName, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(objectName));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
