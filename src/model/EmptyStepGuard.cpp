/*
 * The serial read on entry marks the state that the destructor compares against.
 */
#include "model/EmptyStepGuard.h"

#include "model/CDrawn.h"

EmptyStepGuard::EmptyStepGuard(CDrawn* drawn) : m_drawn(drawn)
{
    if (m_drawn)
        m_serial = m_drawn->commitSerial();
}

EmptyStepGuard::~EmptyStepGuard()
{
    if (m_drawn)
        m_drawn->dropCommitIfUnchangedSince(m_serial);
}
