// Small helpers for end-to-end scenarios: a fresh user profile, waiting on conditions, and
// reading what a user would get from exported images.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <functional>

namespace e2e {

// Writes the settings file of a first start that skips the what's-new slides.
void seedFreshProfile();

// Processes events until `condition` holds or `timeoutMs` passes; returns whether it held.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

// Counts the pixels of `image` within `tolerance` (per channel) of `colour`.
int countPixels(const QImage& image, const QColor& colour, int tolerance = 8);

} // namespace e2e
