#include "widgets/CMessageBoxTitleRoom.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The width the box takes when shown, with or without the title filter on the application.
int shownWidth(const QString& title, const QString& text, bool withFilter)
{
    CMessageBoxTitleRoom filter;
    if (withFilter)
        qApp->installEventFilter(&filter);
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok);
    box.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    const int width = box.width();
    box.hide();
    return width;
}

} // namespace

TEST(MessageBoxTitleRoom, AShortTextGetsABoxWideEnoughForItsTitle)
{
    const QString title = QStringLiteral("Export File Name");
    const QString text = QStringLiteral("Invalid file name");
    QMessageBox probe(QMessageBox::Warning, title, text, QMessageBox::Ok);
    const int needed = CMessageBoxTitleRoom::neededWidth(probe);
    ASSERT_LT(shownWidth(title, text, false), needed); // the box Qt sizes alone cuts the title
    EXPECT_GE(shownWidth(title, text, true), needed);
}

TEST(MessageBoxTitleRoom, ABoxAlreadyWideEnoughKeepsItsSize)
{
    const QString title = QStringLiteral("Hold on!");
    const QString text = QStringLiteral("Are you really sure you want to delete this track? It "
                                        "holds key frames that no other track has.");
    EXPECT_EQ(shownWidth(title, text, true), shownWidth(title, text, false));
}

// The label row is not always the widest: with several buttons or a details button under a short
// text, widening the label by the missing width alone left the box short of its title.
TEST(MessageBoxTitleRoom, ABoxWhoseButtonsAreWiderThanItsTextGetsRoomForItsTitle)
{
    CMessageBoxTitleRoom filter;
    qApp->installEventFilter(&filter);
    const struct
    {
        const char* title;
        QMessageBox::StandardButtons buttons;
        const char* details;
    } cases[] = {
        {"Export File Name", QMessageBox::Ok, "the folder is missing"},
        {"Replace the texture of every selected stroke",
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, nullptr},
    };
    for (const auto& c : cases) {
        QMessageBox box(QMessageBox::Warning, c.title, QStringLiteral("Sure?"), c.buttons);
        if (c.details)
            box.setDetailedText(c.details);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        EXPECT_GE(box.width(), CMessageBoxTitleRoom::neededWidth(box)) << c.title;
    }
}
