#include "ProductSite.h"

#include "model/CLumevoraSettings.h"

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

QUrl productSiteAddress(const QString& settingsFile, const QString& relativePath, SiteScheme scheme)
{
    QUrl url = productSiteUrl(settingsFile);
    url.setQuery(QString());
    url.setFragment(QString());
    QString path = url.path();
    if (!path.endsWith('/'))
        path += '/';
    QString relative = relativePath;
    while (relative.startsWith('/'))
        relative.remove(0, 1);
    url.setPath(path + relative);
    url.setScheme(scheme == SiteScheme::Http ? QStringLiteral("http") : QStringLiteral("https"));
    return url;
}

QUrl productSiteAddress(const QString& relativePath, SiteScheme scheme)
{
    return productSiteAddress(CLumevoraSettings::settingsFilePath(), relativePath, scheme);
}
