#include "CLayoutMetrics.h"

CLayoutMetrics* CLayoutMetrics::instance = nullptr;

CLayoutMetrics* CLayoutMetrics::createInstance()
{
    if (!instance)
        instance = new CLayoutMetrics; // lives until the process ends
    return instance;
}

CLayoutMetrics::~CLayoutMetrics()
{
    if (instance == this)
        instance = nullptr;
}
