// The one editing panel of an element kind: created on request as the last page of a stacked
// widget, brought to the front by an element's edit, gone again when its stack is destroyed.
#pragma once

#include <QPointer>
#include <QStackedWidget>

template <class Panel>
class SliderPanelSlot
{
public:
    void create(QStackedWidget* stack)
    {
        if (m_panel || !stack)
            return;
        m_panel = new Panel(stack);
        stack->addWidget(m_panel);
    }

    // The panel made the current page of its stack; null while there is none.
    Panel* bringToFront()
    {
        if (!m_panel)
            return nullptr;
        if (auto* stack = qobject_cast<QStackedWidget*>(m_panel->parentWidget()))
            stack->setCurrentWidget(m_panel);
        return m_panel;
    }

    [[nodiscard]] Panel* get() const { return m_panel; }

private:
    QPointer<Panel> m_panel;
};
