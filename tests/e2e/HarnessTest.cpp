// The harness itself: an unexpected dialog fails the scenario instead of hanging it, and an
// expected one is answered with the button a user would press.
#include "DialogWatcher.h"
#include "E2eSupport.h"

#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

TEST(E2eHarness, AnswersExpectedDialogsAndClosesUnexpectedOnes)
{
    DialogWatcher watcher;
    watcher.expect("Save changes?", DialogWatcher::press("&No"));

    const auto answer = QMessageBox::question(nullptr, "Hold on!", "Save changes?",
                                              QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(answer, QMessageBox::No);
    EXPECT_TRUE(watcher.allAnswered());

    QMessageBox::warning(nullptr, "Wait a minute!", "Nobody expects this");
    ASSERT_EQ(watcher.unexpected().size(), 1);
    EXPECT_TRUE(watcher.unexpected().front().contains("Nobody expects this"));
}
