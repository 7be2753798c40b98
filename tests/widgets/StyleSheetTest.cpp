#include <QApplication>
#include <QFile>
#include <QTabBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QString programStyleSheet()
{
    QFile file(QStringLiteral(":images/stylesheet.css"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Pixels clearly lighter than the button's own face: the arrow drawn on it.
int lightPixels(const QImage& picture, const QColor& face)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) > qGray(face.rgb()) + 60)
                ++count;
    return count;
}

} // namespace

// A tab bar with more tabs than room (the timeline's tracks on a small window) scrolls them with
// two buttons: under the program's style sheet each shows its arrow.
TEST(StyleSheet, TheScrollButtonsOfAFullTabBarShowTheirArrows)
{
    const QString previous = qApp->styleSheet();
    qApp->setStyleSheet(programStyleSheet());
    {
        QTabBar bar;
        bar.setUsesScrollButtons(true);
        for (int i = 0; i < 12; ++i)
            bar.addTab(QStringLiteral("Track %1").arg(i));
        bar.resize(200, bar.sizeHint().height());
        bar.show();
        bar.setCurrentIndex(6); // both ways to scroll
        QApplication::processEvents();
        int arrows = 0;
        for (QToolButton* button : bar.findChildren<QToolButton*>()) {
            if (!button->isVisible())
                continue;
            ++arrows;
            const QImage picture = button->grab().toImage();
            const QColor face = button->palette().color(QPalette::Button);
            EXPECT_GE(lightPixels(picture, face), 4)
                << (button->arrowType() == Qt::LeftArrow ? "left" : "right") << " "
                << picture.width() << "x" << picture.height();
        }
        EXPECT_EQ(arrows, 2);
    }
    qApp->setStyleSheet(previous);
}
