#include "widgets/CWheelGuard.h"

#include "widgets/CSlider.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One wheel step down over the middle of the widget, as the window system delivers it.
void wheelDownOver(QWidget* widget)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(at, QPointF(widget->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// A page taller than its scroll area, with one field of each kind that the wheel can change.
struct ScrolledPage
{
    QScrollArea area;
    QWidget* page = new QWidget;
    QSpinBox* spin = new QSpinBox;
    QDoubleSpinBox* fraction = new QDoubleSpinBox;
    QComboBox* list = new QComboBox;
    CSlider* slider = new CSlider(Qt::Horizontal, nullptr);

    ScrolledPage()
    {
        auto* layout = new QVBoxLayout(page);
        for (QWidget* field : std::initializer_list<QWidget*>{spin, fraction, list, slider})
            layout->addWidget(field);
        layout->addSpacing(1500);
        spin->setRange(0, 100);
        spin->setValue(10);
        fraction->setValue(5.0);
        list->addItems({"a", "b", "c"});
        slider->setRange(0, 100);
        slider->setValue(50);
        area.setWidget(page);
        area.resize(300, 200);
    }
};

} // namespace

// Scrolling a page moves it under the pointer: each field that passes there keeps its value and
// the page scrolls on, until the user clicks into the field.
TEST(WheelGuard, TheWheelScrollsThePageOverAFieldNotClickedInto)
{
    CWheelGuard guard;
    qApp->installEventFilter(&guard);
    ScrolledPage page;
    page.area.show();
    QApplication::setActiveWindow(&page.area);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page.area));

    const std::vector<std::pair<QWidget*, std::function<double()>>> fields = {
        {page.spin,
         [&page] {
             return double(page.spin->value());
         }},
        {page.fraction,
         [&page] {
             return page.fraction->value();
         }},
        {page.list,
         [&page] {
             return double(page.list->currentIndex());
         }},
        {page.slider,
         [&page] {
             return double(page.slider->value());
         }},
    };
    QScrollBar* bar = page.area.verticalScrollBar();
    page.area.setFocus();
    for (const auto& [field, value] : fields) {
        const char* name = field->metaObject()->className();
        EXPECT_NE(field->focusPolicy(), Qt::WheelFocus) << name;
        bar->setValue(0);
        const double before = value();
        wheelDownOver(field);
        EXPECT_EQ(value(), before) << name;
        EXPECT_GT(bar->value(), 0) << name << ": the page did not scroll";
    }

    // Clicked into, the field takes the wheel and the page stays.
    bar->setValue(0);
    page.spin->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(page.spin->hasFocus());
    wheelDownOver(page.spin);
    EXPECT_EQ(page.spin->value(), 9);
    EXPECT_EQ(bar->value(), 0);

    // Reached with Tab, or given the focus as its window opens, a field is not clicked into:
    // scrolling on over it leaves its value.
    page.spin->setValue(10);
    QTest::mouseClick(page.spin->findChild<QLineEdit*>(), Qt::LeftButton);
    ASSERT_TRUE(page.spin->hasFocus());
    QTest::keyClick(page.spin, Qt::Key_Tab);
    ASSERT_TRUE(page.fraction->hasFocus());
    wheelDownOver(page.fraction);
    EXPECT_EQ(page.fraction->value(), 5.0);
    EXPECT_GT(bar->value(), 0) << "the page did not scroll over the field reached with Tab";
    bar->setValue(0);
    page.spin->setFocus(Qt::ActiveWindowFocusReason);
    wheelDownOver(page.spin);
    EXPECT_EQ(page.spin->value(), 10);
    EXPECT_GT(bar->value(), 0) << "the page did not scroll over the field focused as it opened";
    // A click into it, even once it has the focus from Tab, lets it take the wheel; a list box
    // keeps it once its list closed.
    bar->setValue(0);
    QTest::keyClick(page.spin, Qt::Key_Tab);
    ASSERT_TRUE(page.fraction->hasFocus());
    QTest::mouseClick(page.fraction->findChild<QLineEdit*>(), Qt::LeftButton);
    wheelDownOver(page.fraction);
    EXPECT_EQ(page.fraction->value(), 4.0);
    page.list->setFocus(Qt::MouseFocusReason);
    page.list->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&page] { return page.list->view()->isVisible(); }));
    page.list->hidePopup();
    ASSERT_TRUE(QTest::qWaitFor([&page] { return page.list->hasFocus(); }));
    wheelDownOver(page.list);
    EXPECT_EQ(page.list->currentIndex(), 1);
    EXPECT_EQ(bar->value(), 0);

    // A field on no scrolled page has nothing to scroll: the wheel keeps changing it.
    QSpinBox alone;
    alone.setValue(10);
    alone.show();
    wheelDownOver(&alone);
    EXPECT_EQ(alone.value(), 9);
    qApp->removeEventFilter(&guard);
}
