/*
 * Reads a web address from the INI file under the key of its kind and returns it only when it is
 * complete.
 */
#include "WebLinks.h"

#include <QSettings>

QString webLinkKey(WebLinkKind kind)
{
    switch (kind) {
    case WebLinkKind::OnlineManual:
        return QStringLiteral("onlineManualUrl");
    case WebLinkKind::IllustrationTutorials:
        return QStringLiteral("illustrationTutorialsUrl");
    case WebLinkKind::AnimationTutorials:
        return QStringLiteral("animationTutorialsUrl");
    }
    return QString();
}

QUrl webLinkUrl(const QString& settingsFile, WebLinkKind kind)
{
    QSettings settings(settingsFile, QSettings::IniFormat);
    const QUrl url(settings.value(webLinkKey(kind)).toString().trimmed(), QUrl::StrictMode);
    // An address without its scheme can parse as a valid relative URL, so validity alone would let
    // it through.
    if (!url.isValid() || url.scheme().isEmpty())
        return QUrl();
    return url;
}
