// Building blocks shared by the preferences pages that scroll: the page frame around a scroll
// area, and the sunken separator lines between groups of options.
#pragma once

class QFrame;
class QScrollArea;
class QVBoxLayout;
class QWidget;

struct ScrollingPage
{
    QVBoxLayout* verticalLayout = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr; // the widget that holds the page's options
};

// Fills the page with a scroll area that always shows its vertical bar and never a horizontal one.
ScrollingPage makeScrollingPage(QWidget* page);
// Puts the contents into the scroll area; their layout must be set first, or they stay hidden.
void finishScrollingPage(const ScrollingPage& parts);

QFrame* makeSeparatorLine(const char* objectName, QWidget* parent);
