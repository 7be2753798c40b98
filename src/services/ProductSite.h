// The address of the product's web site: the setting "productSiteUrl" of the settings file.
// Without one, the address lies under ".invalid", which no network resolves.
#pragma once

#include <QString>
#include <QUrl>

[[nodiscard]] QString productSiteKey();
[[nodiscard]] QUrl defaultProductSiteUrl();
// The stored address when it is a valid absolute URL, else the default one.
[[nodiscard]] QUrl productSiteUrl(const QString& settingsFile);

enum class SiteScheme
{
    Http,
    Https
};

// `relativePath` under the site's root (its base path kept), over the given scheme; the host
// and port stay those of the setting.
[[nodiscard]] QUrl productSiteAddress(const QString& settingsFile, const QString& relativePath,
                                      SiteScheme scheme);
// The same for the settings file of the run.
[[nodiscard]] QUrl productSiteAddress(const QString& relativePath, SiteScheme scheme);
