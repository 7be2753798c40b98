// Precompiled header: the Qt headers that almost every source of the program includes.
#pragma once

#ifdef __cplusplus
#include <QtCore>
#include <QtGui>
#include <algorithm>
#include <memory>
#include <vector>
#endif
