/*
 * Holds the one pointer through which callers reach the animation commands; it starts at, and null
 * returns it to, a static do-nothing instance, so callers need no null check.
 */
#include "IAnimationCommands.h"

#include <QAction>
#include <QKeySequence>

namespace {

IAnimationCommands g_inertCommands;
IAnimationCommands* g_commands = &g_inertCommands;

} // namespace

IAnimationCommands* animationCommands()
{
    return g_commands;
}

void setAnimationCommands(IAnimationCommands* commands)
{
    g_commands = commands ? commands : &g_inertCommands;
}

QString actionButtonToolTip(const QAction* action)
{
    if (!action)
        return QString();
    return action->toolTip() + QLatin1Char('\t') +
           action->shortcut().toString(QKeySequence::PortableText);
}
