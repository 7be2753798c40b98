// The three web addresses of the Help menu and the start screen. They are settings of their
// own ("onlineManualUrl", "illustrationTutorialsUrl", "animationTutorialsUrl" in the settings
// file) and have no default: an unset address is reported instead of opened.
#pragma once

#include <QString>
#include <QUrl>

enum class WebLinkKind
{
    OnlineManual,
    IllustrationTutorials,
    AnimationTutorials
};

[[nodiscard]] QString webLinkKey(WebLinkKind kind);
// The address stored in settingsFile, or an empty URL when none is set or it is not valid.
[[nodiscard]] QUrl webLinkUrl(const QString& settingsFile, WebLinkKind kind);
