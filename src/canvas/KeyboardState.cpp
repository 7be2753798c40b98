/*
 * Tests the Alt bit alone, so other modifiers held with it do not matter.
 */
#include "canvas/KeyboardState.h"

#include <QGuiApplication>

bool isAltKeyPressed()
{
    return QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier);
}
