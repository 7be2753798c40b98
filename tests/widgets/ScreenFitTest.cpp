#include "widgets/CScreenFit.h"

#include "widgets/CBaseWindow.h"
#include "widgets/TitleDrag.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A dialog laid out for a larger screen than the one it is fitted to: a name field that holds
// the typing focus, a tall block and Ok.
struct TallDialog
{
    QDialog dialog;
    QLineEdit* name = new QLineEdit;
    QWidget* block = new QWidget;
    QPushButton* ok = new QPushButton(QStringLiteral("Ok"));

    TallDialog()
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(name);
        block->setMinimumSize(560, 700);
        layout->addWidget(block);
        layout->addWidget(ok);
        name->setFocus();
        dialog.resize(600, 800);
    }
};

const QRect kSmallScreen(0, 0, 640, 480);

} // namespace

TEST(ScreenFit, AFittedDialogKeepsItsTypingFocusAndTheScrollAreaTakesNoKeys)
{
    TallDialog tall;
    ASSERT_TRUE(CScreenFit::fit(tall.dialog, kSmallScreen));
    tall.dialog.show();
    QApplication::setActiveWindow(&tall.dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tall.dialog));
    EXPECT_EQ(QApplication::focusWidget(), tall.name);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Arm"));
    EXPECT_EQ(tall.name->text(), QStringLiteral("Arm"));

    auto* area = tall.dialog.findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->focusPolicy(), Qt::NoFocus);
    // Tab walks the dialog's own fields and scrolls each into view.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), tall.ok);
    const QRect shown(tall.ok->mapTo(&tall.dialog, QPoint(0, 0)), tall.ok->size());
    EXPECT_TRUE(tall.dialog.rect().contains(shown));
}

TEST(ScreenFit, AFittedDialogThatAdjustsItsSizeToItsContentKeepsItsFittedSize)
{
    TallDialog tall;
    ASSERT_TRUE(CScreenFit::fit(tall.dialog, kSmallScreen));
    tall.dialog.show();
    const QSize fitted = tall.dialog.size();
    // As a dialog does when it shows or hides part of its content.
    tall.dialog.adjustSize();
    EXPECT_EQ(tall.dialog.size(), fitted);
}

TEST(ScreenFit, AFramelessDialogKeepsItsTitleBandAboveTheScrolledContent)
{
    CBaseWindow dialog(nullptr);
    dialog.resize(400, 600);
    auto* top = new QLineEdit(&dialog);
    top->setGeometry(10, 30, 200, 25);
    auto* ok = new QPushButton(QStringLiteral("Ok"), &dialog);
    ok->setGeometry(290, 560, 100, 25);
    ASSERT_TRUE(CScreenFit::fit(dialog, kSmallScreen));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    auto* area = dialog.findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->geometry().top(), kTitleBandRows);
    // Unscrolled, the content is where the dialog put it.
    EXPECT_EQ(top->mapTo(&dialog, QPoint(0, 0)), QPoint(10, 30));
    area->ensureWidgetVisible(ok, 0, 0);
    EXPECT_EQ(ok->mapTo(&dialog, QPoint(0, 0)).y() + ok->height(), dialog.height());
    EXPECT_LE(dialog.height(), kSmallScreen.height());
    // The band is the dialog's own, whatever the scroll: a press there still drags it.
    EXPECT_EQ(dialog.childAt(QPoint(200, kTitleBandRows - 1)), nullptr);
}
