/*
 * Runs webLinkUrl against a temporary ini file: first with no file, then with a padded address,
 * text without a scheme and an absent key.
 */
#include "shell/WebLinks.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(WebLinks, OnlyAStoredAddressWithASchemeIsOpened)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Lumevora.ini");
    EXPECT_TRUE(webLinkUrl(file, WebLinkKind::OnlineManual).isEmpty());
    {
        // Leaving this block destroys the QSettings, which writes both values to disk before
        // webLinkUrl reads the file.
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue("onlineManualUrl", " https://manual.example/start ");
        settings.setValue("illustrationTutorialsUrl", "no scheme here");
    }
    EXPECT_EQ(webLinkUrl(file, WebLinkKind::OnlineManual), QUrl("https://manual.example/start"));
    EXPECT_TRUE(webLinkUrl(file, WebLinkKind::IllustrationTutorials).isEmpty());
    EXPECT_TRUE(webLinkUrl(file, WebLinkKind::AnimationTutorials).isEmpty());
}
