/*
 * When editing finishes, the inner line edit drops the focus, and the widget returned by one
 * callback shared by all these spin boxes receives it; without a callback or widget, nothing
 * receives it.
 */
#include "widgets/CSpinBox.h"

#include <QLineEdit>

namespace {

std::function<QWidget*()>& focusHome()
{
    static std::function<QWidget*()> home;
    return home;
}

} // namespace

CSpinBox::CSpinBox(QWidget* parent) : QSpinBox(parent)
{
    connect(this, &QSpinBox::editingFinished, this, &CSpinBox::afterEdit);
}

void CSpinBox::setFocusHome(std::function<QWidget*()> home)
{
    focusHome() = std::move(home);
}

void CSpinBox::afterEdit()
{
    auto* edit = findChild<QLineEdit*>();
    if (!edit)
        return;
    edit->clearFocus();
    if (focusHome())
        if (QWidget* canvas = focusHome()())
            canvas->setFocus();
}
