/*
 * Tests two ways to choose a colour: a list of named colours and a swatch that opens a colour
 * dialog. Setting a colour from code and choosing one as a user are kept apart, since only the
 * latter may emit.
 */
#include "colour/CColorListEditor.h"
#include "colour/CSimpleColorSelector.h"

#include <QApplication>
#include <QColorDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(ColorListEditor, ListsNamedColoursAndStartsOnTransparent)
{
    CColorListEditor editor(nullptr);
    EXPECT_EQ(editor.count(), QColor::colorNames().size());
    EXPECT_EQ(editor.currentText(), QString("transparent"));

    editor.setColor(QColor(255, 0, 0));
    EXPECT_EQ(editor.color(), QColor(255, 0, 0));

    // This colour has no name, so no entry is selected and the editor has no valid colour to give.
    editor.setColor(QColor(1, 2, 3));
    EXPECT_EQ(editor.currentIndex(), -1);
    EXPECT_FALSE(editor.color().isValid());
}

TEST(SimpleColorSelector, OnlyTheDialogEmitsAndItsButtonPicksTransparency)
{
    CSimpleColorSelector selector(Qt::white, nullptr);
    selector.resize(40, 20);
    selector.show();
    QSignalSpy spy(&selector, &CSimpleColorSelector::onColorChange);

    selector.setColor(Qt::blue);
    EXPECT_EQ(selector.color(), QColor(Qt::blue));
    EXPECT_EQ(spy.count(), 0);

    // The click below opens a modal dialog and returns only when that closes, so its button must
    // be pressed from a timer started beforehand.
    QTimer::singleShot(200, [] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QString("Select Background Color"));
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->toolTip() == "Use Transparent Background")
                button->click();
    });
    QTest::mouseClick(&selector, Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.front().front().value<QColor>(), QColor(0, 0, 0, 0));
    EXPECT_EQ(selector.color(), QColor(0, 0, 0, 0));
}
