/*
 * One static pointer holds the current document; a dying document clears it only if still
 * registered.
 */
#include "model/IMeshDocument.h"

namespace {
IMeshDocument* g_current = nullptr;
} // namespace

IMeshDocument::~IMeshDocument()
{
    if (g_current == this)
        g_current = nullptr;
}

IMeshDocument* IMeshDocument::current()
{
    return g_current;
}

void IMeshDocument::setCurrent(IMeshDocument* document)
{
    g_current = document;
}
