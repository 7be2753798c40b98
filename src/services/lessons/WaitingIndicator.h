// The busy indicator shown over the slide viewer while an album loads.
#pragma once

#if __has_include("services/CWaitingWidget.h")
#include "services/CWaitingWidget.h"
using WaitingIndicator = CWaitingWidget;
#else
#include <QWidget>
// TODO: the animated waiting indicator of the services layer replaces this plain stand-in as
// soon as it is there; until then the loading state shows as a disabled window only.
class WaitingIndicator : public QWidget
{
public:
    explicit WaitingIndicator(QWidget* parent = nullptr) : QWidget(parent) {}
    void start() {}
    void stop() {}
};
#endif
