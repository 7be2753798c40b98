// Frames a command that may find nothing to change: the one undo step it takes is dropped again
// when the command leaves the document as the step found it, so the title keeps no modified mark
// and the next undo takes back the change before.
#pragma once

#include <QtGlobal>

class CDrawn;

class EmptyStepGuard
{
public:
    explicit EmptyStepGuard(CDrawn* drawn);
    ~EmptyStepGuard();
    EmptyStepGuard(const EmptyStepGuard&) = delete;
    EmptyStepGuard& operator=(const EmptyStepGuard&) = delete;

private:
    CDrawn* m_drawn; // may be null: then nothing is framed
    quint64 m_serial = 0;
};
