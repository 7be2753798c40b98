#include "ProductSite.h"

#include <QSettings>

QString productSiteKey()
{
    return QStringLiteral("productSiteUrl");
}

QUrl defaultProductSiteUrl()
{
    return QUrl(QStringLiteral("https://www.lumevora.invalid"));
}

QUrl productSiteUrl(const QString& settingsFile)
{
    const QSettings settings(settingsFile, QSettings::IniFormat);
    const QUrl url(settings.value(productSiteKey()).toString().trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return defaultProductSiteUrl();
    return url;
}
