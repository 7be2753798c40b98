#include "shell/StartUp.h"

#include "model/CLumevoraSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

// The stored scale reaches the toolkit held to the range the GPU page lets a user choose (100% to
// 200%: below 100% the toolkit draws an empty window), and within it as stored, a scale the page
// does not list too; 0, a negative value or no number forces none.
TEST(InterfaceScale, StoredScaleIsHeldToTheRangeThePreferencesOffer)
{
    useProgramIdentity();
    const QString path = CLumevoraSettings::settingsFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    struct Case
    {
        const char* stored;
        const char* factor; // null: the variable is left as it was
        bool logged;
    };
    const Case cases[] = {
        {"1000", "2", true},     {"0.01", "1", true},     {"inf", "2", true},
        {"1.25", "1.25", false}, {"0.5", "1", true},      {"0.75", "1", true},
        {"1", "1", false},       {"0", nullptr, false},   {"-3", nullptr, false},
        {"nan", nullptr, false}, {"big", nullptr, false}, {"1.1", "1.1", false},
        {"1.9", "1.9", false},
    };
    for (const Case& c : cases) {
        {
            QSettings settings(path, QSettings::IniFormat);
            settings.setValue("uiScale", QString::fromLatin1(c.stored));
        }
        qputenv("QT_SCALE_FACTOR", "untouched");
        const QString note = applyInterfaceScale();
        EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray(c.factor ? c.factor : "untouched"))
            << c.stored;
        EXPECT_EQ(!note.isEmpty(), c.logged) << c.stored << " " << note.toStdString();
        if (c.logged) {
            EXPECT_TRUE(note.contains(QString::fromLatin1(c.factor) + " is used")) << c.stored;
        }
    }
    qunsetenv("QT_SCALE_FACTOR");
}
