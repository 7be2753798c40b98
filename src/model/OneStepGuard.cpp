/*
 * The serial read on entry tells the destructor which later commits to fold.
 */
#include "model/OneStepGuard.h"

#include "model/CDrawn.h"

OneStepGuard::OneStepGuard(CDrawn* drawn) : m_drawn(drawn)
{
    if (m_drawn)
        m_serial = m_drawn->commitSerial();
}

OneStepGuard::~OneStepGuard()
{
    if (m_drawn)
        m_drawn->foldCommitsSince(m_serial);
}
