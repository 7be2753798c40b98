/*
 * Checks the popup slider that opens from the picture beside a slider: how a click creates it, how
 * values and editing signals pass from its own slider to the panel's, how its countdown removes it
 * and where it is placed. The tests share g_sliderPopup, which points to the popup opened by a
 * click. It has to be null again when a test ends, because a later test expects it to be null.
 */
#include "panels/CPropertyExplainWidget.h"
#include "panels/CSliderPopupDIalog.h"
#include "widgets/CSlider.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct PanelSlider
{
    // The page is initialised before its two children and deletes them with itself, so a test must
    // not delete the slider or the picture.
    QWidget page;
    CSlider* slider = new CSlider(Qt::Horizontal, &page);
    CPropertyExplainWidget* explain = new CPropertyExplainWidget(&page);

    PanelSlider()
    {
        slider->setRange(0, 100);
        slider->setValue(10);
        slider->setToolTip(QStringLiteral("Size"));
        slider->setToolTipText(QStringLiteral("12 px"), false);
        explain->setSlider(slider);
        explain->resize(75, 20);
    }
};

} // namespace

TEST(SliderPopup, AClickOnThePictureOpensAPopupThatDrivesTheSlider)
{
    PanelSlider panel;
    QSignalSpy before(panel.slider, &CSlider::onBeforeMakingChanges);
    QTest::mouseClick(panel.explain, Qt::LeftButton);
    QPointer<CSliderPopupDIalog> first = g_sliderPopup;
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->label()->text(), QStringLiteral("<b>Size</b> : 12 px"));
    EXPECT_TRUE(panel.slider->toolTipText().isEmpty());
    EXPECT_FALSE(first->slider()->isValueEditable());
    EXPECT_EQ(first->slider()->value(), 10);

    first->slider()->setValue(11);
    // The panel's slider follows to 11, while the signal sent before the change carries the old
    // value, 10.
    EXPECT_EQ(panel.slider->value(), 11);
    ASSERT_EQ(before.count(), 1);
    EXPECT_EQ(before.first().first().toInt(), 10);

    QTest::mouseClick(panel.explain, Qt::LeftButton); // the second replaces the first
    QPointer<CSliderPopupDIalog> second = g_sliderPopup;
    // The replaced popup goes by deferred deletion. Sending those events by hand runs it now,
    // without an event loop, and the QPointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    delete second.data();
    EXPECT_EQ(g_sliderPopup, nullptr);
}

TEST(SliderPopup, CountdownRunsOnlyWhileThePopupIsNotHeldAndItsGestureIsTheSlidersGesture)
{
    PanelSlider panel;
    auto* popup = new CSliderPopupDIalog(panel.slider, nullptr);
    EXPECT_FALSE(popup->hideTimer().isActive()); // never entered or used: stays open
    QSignalSpy started(panel.slider, &CSlider::onStartMakingChanges);
    QSignalSpy ended(panel.slider, &CSlider::onAfterMakingChanges);
    emit popup->slider()->onStartMakingChanges();
    EXPECT_FALSE(popup->hideTimer().isActive());
    emit popup->slider()->onAfterMakingChanges();
    EXPECT_TRUE(popup->hideTimer().isActive());
    EXPECT_EQ(popup->hideTimer().interval(), 2000);
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(ended.count(), 1);

    QPointer<CSliderPopupDIalog> watched = popup;
    // Restarting with 0 ms spares the test the 2000 ms wait. The popup deletes itself, so nothing
    // here does.
    popup->hideTimer().start(0);
    EXPECT_TRUE(QTest::qWaitFor([&]() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return watched.isNull();
    }));
}

TEST(SliderPopup, APictureWithoutSliderOpensNothing)
{
    CPropertyExplainWidget explain(nullptr);
    explain.resize(75, 20);
    QTest::mouseClick(&explain, Qt::LeftButton);
    EXPECT_EQ(g_sliderPopup, nullptr);
}

TEST(SliderPopup, OpensAlongTheBottomOfTheCanvas)
{
    QWidget window;
    window.setGeometry(100, 100, 600, 400);
    auto* canvas = new QWidget(&window);
    canvas->setGeometry(40, 30, 500, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PanelSlider panel;
    CSliderPopupDIalog popup(panel.slider, canvas);
    EXPECT_EQ(popup.width(), 500);
    // The top lies 50 px above the canvas's lower edge: y = 250 in the canvas, mapped to the
    // screen.
    EXPECT_EQ(popup.pos(), canvas->mapToGlobal(QPoint(0, 300 - 50)));
    EXPECT_FALSE(popup.windowFlags() & Qt::WindowStaysOnBottomHint);
}
