// The address of the product's web site: the setting "productSiteUrl" of the settings file.
// Without one, the address lies under ".invalid", which no network resolves.
#pragma once

#include <QString>
#include <QUrl>

[[nodiscard]] QString productSiteKey();
[[nodiscard]] QUrl defaultProductSiteUrl();
// The stored address when it is a valid absolute URL, else the default one.
[[nodiscard]] QUrl productSiteUrl(const QString& settingsFile);
