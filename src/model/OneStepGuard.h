// Frames a gesture made of several commands that each take an undo step of their own: on leaving,
// the steps taken meanwhile are folded into the first, so one undo takes the gesture back.
#pragma once

#include <QtGlobal>

class CDrawn;

class OneStepGuard
{
public:
    explicit OneStepGuard(CDrawn* drawn);
    ~OneStepGuard();
    OneStepGuard(const OneStepGuard&) = delete;
    OneStepGuard& operator=(const OneStepGuard&) = delete;

private:
    CDrawn* m_drawn; // may be null: then nothing is framed
    quint64 m_serial = 0;
};
