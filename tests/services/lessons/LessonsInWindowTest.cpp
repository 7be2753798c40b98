// The lessons window as the main window opens it: F1, a lesson by row, and the continue prompt
// beside the canvas.
#include "E2eSupport.h"

#include "CRenderWindow.h"
#include "canvas/CRenderArea.h"
#include "services/lessons/CContinueLessonWidget.h"
#include "services/lessons/CLessonsWidget.h"

#include "ProgramStart.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(LessonsInWindow, HelpShowsOneLessonsWindowAndLetMeTryPlacesThePromptByTheCanvas)
{
    auto window = e2e::startProgram(false);
    CLessonsWidget* lessons = window->lessonsWidget();
    ASSERT_NE(lessons, nullptr);
    EXPECT_FALSE(lessons->isVisible());
    EXPECT_EQ(lessons->parentWidget(), nullptr) << "a window of its own";

    window->onLumevoraHelpAndLessonsActionTriggered();
    window->onLumevoraHelpAndLessonsActionTriggered();
    ASSERT_TRUE(e2e::waitUntil([&] { return lessons->isVisible(); }));
    EXPECT_EQ(lessons->windowTitle(), "Help Lessons");

    // A row past the end clears the selection and keeps what is shown.
    window->showLesson(78, true);
    EXPECT_TRUE(lessons->isVisible());
    EXPECT_EQ(lessons->findChild<QListWidget*>("lessonsList")->currentRow(), -1);

    showContinueLessonPrompt();
    CContinueLessonWidget* prompt = CContinueLessonWidget::instance();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->parentWidget(), window.get());
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_EQ(prompt->size(), QSize(176, 113));
    QWidget* canvas = window->renderArea();
    const QRect area = canvas->geometry();
    const QPoint corner = canvas->mapToGlobal(QPoint(area.right(), area.top()));
    EXPECT_EQ(prompt->pos(), QPoint(corner.x() - 175 - 46, corner.y() - 65));

    prompt->findChild<QPushButton*>("continueButton")->click();
    EXPECT_FALSE(prompt->isVisible());
    EXPECT_TRUE(lessons->isVisible());
    showContinueLessonPrompt();
    EXPECT_EQ(CContinueLessonWidget::instance(), prompt) << "the prompt is made once";
    prompt->reject();
    EXPECT_FALSE(lessons->isVisible()) << "closing the prompt closes the lessons too";

    // Help brings the lessons back as they were before "Let me try!" minimised them, and a
    // second try minimises them again.
    window->onLumevoraHelpAndLessonsActionTriggered();
    ASSERT_TRUE(e2e::waitUntil([&] { return lessons->isVisible(); }));
    EXPECT_FALSE(lessons->isMinimized());
    lessons->setCurrentLesson(1); // pages to try, not a web page
    lessons->findChild<QPushButton*>("tryButton")->click();
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_TRUE(lessons->isMinimized());
    prompt->findChild<QPushButton*>("continueButton")->click();
    EXPECT_FALSE(lessons->isMinimized());
}
