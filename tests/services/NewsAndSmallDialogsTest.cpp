/*
 * Checks the news reader against the loopback site, and the waiting dots and the file removal
 * dialog on their own. A news dialog asks for its index without being told to, so the answers are
 * set before it is built; the index leads to an article, and the article to its pictures. The
 * site's request list shows what was asked and the widgets show what came of it. A listed request
 * does not mean that its reply has been handled, so several tests process further events before
 * they look at the widgets.
 */
#include "LoopbackSite.h"

#include "services/CFilesToBeRemovedDialog.h"
#include "services/CNewsReaderDialog.h"
#include "services/CNewsTextBrowser.h"
#include "services/CWaitingWidget.h"
#include "services/SiteReply.h"

#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The unusual 8 by 6 size lets a test recognise this picture after it has gone through the site
// and the article.
QByteArray pngOf(const QColor& color)
{
    QImage image(8, 6, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QStringList rows(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

using NewsReader = OnlineTest;

} // namespace

TEST(NewsIndex, ListsArticlesFromTheMinimumOnHighestIdFirst)
{
    // Besides good entries, the index holds one without a title, a text id, a fractional id and a
    // bare number.
    const QByteArray index = R"([{"id": 3, "title": "B"}, {"id": 7, "title": "A"}, {"id": 1},
        {"id": 2}, {"id": "9", "title": "text id"}, {"id": 4.5, "title": "half"}, 12])";
    // The minimum itself is included: 7, 3 and 2 stay, while 1 and the three entries without a
    // whole id fall below 2. An absent title becomes an empty one.
    const auto listed = CNewsReaderDialog::listedArticles(index, 2);
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed[0], qMakePair(7, QString("A")));
    EXPECT_EQ(listed[1], qMakePair(3, QString("B")));
    EXPECT_EQ(listed[2], qMakePair(2, QString()));
    // Ids that are not whole numbers count as 0.
    EXPECT_EQ(CNewsReaderDialog::listedArticles(index, 0).size(), 7);
}

TEST_F(NewsReader, OpensTheNewestArticleWithItsPicture)
{
    site.setResponse("/news/news.json", 200,
                     R"([{"id": 3, "title": "Brushes"}, {"id": 7, "title": "Bones"},
                         {"id": 1, "title": "Old"}])");
    // The two escaped bytes are one accented letter in UTF-8, sent with no charset header, so the
    // reader has to decode the article as UTF-8 by itself.
    site.setResponse("/news/7.html", 200,
                     "<p>Bones can now bend \xc3\xa0 la carte.</p><img src=\"pic.png\">");
    site.setResponse("/news/pic.png", 200, pngOf(Qt::red));
    site.setResponse("/news/3.html", 200, "<p>Brushes article</p>");

    // The minimum of 2 keeps out "Old", whose id is 1.
    CNewsReaderDialog dialog(2, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString("News"));
    // The text and the request for the picture need not come together, so the wait is for both.
    ASSERT_TRUE(waitUntil([&] {
        return dialog.newsBrowser()->toPlainText().contains("Bones can now bend") &&
               !site.requestsFor("/news/pic.png").isEmpty();
    }));
    QApplication::processEvents();
    EXPECT_EQ(rows(dialog.newsList()), QStringList({"Bones", "Brushes"}));
    EXPECT_EQ(dialog.newsList()->currentRow(), 0);
    EXPECT_TRUE(dialog.newsBrowser()->toPlainText().contains(QString::fromUtf8("\u00e0 la")));
    EXPECT_FALSE(dialog.newsBrowser()->loadingLabel()->isVisible());

    const QList<SiteRequest> pictures = site.requestsFor("/news/pic.png");
    ASSERT_EQ(pictures.size(), 1) << "the picture resolves under news/";
    EXPECT_EQ(pictures[0].headers.value("user-agent"), QByteArray("Lumevora/1.0"));
    // The document keeps the picture under the name written in the article, "pic.png", not under
    // its full address.
    const QVariant picture =
        dialog.newsBrowser()->document()->resource(QTextDocument::ImageResource, QUrl("pic.png"));
    EXPECT_EQ(picture.value<QPixmap>().size(), QSize(8, 6));
    const SiteRequest index = site.requestsFor("/news/news.json").value(0);
    EXPECT_TRUE(index.encrypted);
    EXPECT_EQ(index.headers.value("accept"), QByteArray("application/json,text/plain,*/*"));

    // Rows run from the highest id down, so row 1 is article 3, "Brushes".
    dialog.onNewsItemClicked(dialog.newsList()->item(1));
    ASSERT_TRUE(
        waitUntil([&] { return dialog.newsBrowser()->toPlainText().contains("Brushes article"); }));
}

TEST_F(NewsReader, FailuresLeaveTheWindowQuiet)
{
    struct Case
    {
        int status;
        QByteArray index;
        const char* why;
    };
    // The first and last cases carry a well-formed array, so only the status can keep it out of
    // the list. The redirect leads to "/elsewhere", which has no answer set and gives 404.
    const Case cases[] = {{404, "[]", "missing index"},
                          {200, R"({"id": 7})", "not an array"},
                          {301, R"([{"id": 7, "title": "x"}])", "redirect elsewhere"}};
    for (const Case& c : cases) {
        site.setResponse("/news/news.json", c.status, c.index);
        CNewsReaderDialog dialog(0, nullptr);
        ASSERT_TRUE(waitUntil([&] { return !site.requestsFor("/news/news.json").isEmpty(); }));
        QApplication::processEvents();
        EXPECT_EQ(dialog.newsList()->count(), 0) << c.why;
        EXPECT_TRUE(dialog.newsBrowser()->toPlainText().isEmpty()) << c.why;
        site.setResponse("/news/news.json", 404, "");
    }
}

TEST_F(NewsReader, APictureThatFailsIsAskedForOnceAndTheTextIsShown)
{
    site.setResponse("/news/news.json", 200, R"([{"id": 8, "title": "Bad picture"}])");
    site.setResponse("/news/8.html", 200, "<p>before</p><img src=\"bad.png\"><p>after</p>");
    site.setResponse("/news/bad.png", 500, "no");
    CNewsReaderDialog dialog(0, nullptr);
    dialog.show();
    CNewsTextBrowser* view = dialog.newsBrowser();
    ASSERT_TRUE(waitUntil([&] { return view->toPlainText().contains("after"); }));
    // Every repaint lays out the missing picture again: it must not be fetched again.
    for (int i = 0; i < 5; ++i) {
        view->viewport()->repaint();
        QApplication::processEvents();
    }
    EXPECT_EQ(site.requestsFor("/news/bad.png").size(), 1);
    EXPECT_FALSE(view->isFetchingPicture());
    EXPECT_FALSE(view->loadingLabel()->isVisible());

    // The next article gives its pictures a fresh try.
    dialog.onNewsItemClicked(dialog.newsList()->item(0));
    // The site counts requests from the start of the test, so 2 means the failed first try and one
    // new one.
    ASSERT_TRUE(waitUntil([&] { return site.requestsFor("/news/bad.png").size() == 2; }));
}

TEST_F(NewsReader, AnIndexOrArticleLargerThanAnyNewsIsNotShown)
{
    // Spaces after the array leave the JSON valid, so size alone can be the reason for refusing
    // it. The padding by itself is already one byte over the limit.
    const QByteArray padding(CNewsReaderDialog::maxNewsBytes + 1, ' ');
    site.setResponse("/news/news.json", 200, R"([{"id": 4, "title": "Four"}])" + padding);
    {
        CNewsReaderDialog dialog(0, nullptr);
        ASSERT_TRUE(waitUntil([&] { return !site.requestsFor("/news/news.json").isEmpty(); }));
        // The request is listed before its reply reaches the dialog; the pause gives a wrongly
        // accepted reply time to show.
        QTest::qWait(200);
        EXPECT_EQ(dialog.newsList()->count(), 0);
    }
    site.setResponse("/news/news.json", 200, R"([{"id": 4, "title": "Four"}])");
    site.setResponse("/news/4.html", 200, "<p>huge</p>" + padding);
    CNewsReaderDialog dialog(0, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !site.requestsFor("/news/4.html").isEmpty(); }));
    QTest::qWait(200);
    // The index is now small enough and is listed; only the article is refused.
    EXPECT_EQ(dialog.newsList()->count(), 1);
    EXPECT_TRUE(dialog.newsBrowser()->toPlainText().isEmpty());
    // The dialog was never shown, so isVisible would be false whatever the label's state.
    // isVisibleTo asks whether the label would appear if the dialog did.
    EXPECT_TRUE(dialog.newsBrowser()->loadingLabel()->isVisibleTo(&dialog));
}

TEST_F(NewsReader, AWindowClosedForGoodWhileAPictureWaitsEndsTheWaitThenGoes)
{
    site.setResponse("/news/news.json", 200, R"([{"id": 5, "title": "Stalled"}])");
    site.setResponse("/news/5.html", 200, "<p>text</p><img src=\"stall.png\">");
    SiteResponse stalled;
    stalled.hold = true;
    site.setResponse("/news/stall.png", stalled);
    // The window deletes itself on closing, so it must be on the heap, and the QPointer turns null
    // when it has gone.
    QPointer<CNewsReaderDialog> dialog = new CNewsReaderDialog(0, nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    // The picture's wait runs an event loop of its own: the window is closed from inside it.
    QTimer closer;
    // The check for null comes first because the timer can tick after the window is gone. Stopping
    // the timer before closing keeps a later tick from closing twice.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (dialog && dialog->newsBrowser()->isFetchingPicture()) {
            closer.stop();
            dialog->close();
        }
    });
    closer.start(20);
    EXPECT_TRUE(waitUntil([&] { return dialog.isNull(); }));
}

// A picture whose site falls silent is given up: the article's text shows without it, and
// the article that follows is shown too, not held behind the wait.
TEST_F(NewsReader, APictureWhoseSiteFallsSilentIsGivenUp)
{
    // The limit is returned by reference and shared with other tests, so it is put back at the
    // end. One second lets the picture be given up well within the ten seconds that waitUntil
    // allows.
    const int savedLimit = siteSilenceLimitMs();
    siteSilenceLimitMs() = 1000;
    site.setResponse("/news/news.json", 200,
                     R"([{"id": 6, "title": "Silent picture"}, {"id": 2, "title": "Next"}])");
    site.setResponse("/news/6.html", 200, "<p>before</p><img src=\"silent.png\"><p>after</p>");
    site.setResponse("/news/2.html", 200, "<p>the next one</p>");
    SiteResponse silent;
    silent.hold = true;
    site.setResponse("/news/silent.png", silent);
    CNewsReaderDialog dialog(0, nullptr);
    dialog.show();
    CNewsTextBrowser* view = dialog.newsBrowser();
    ASSERT_TRUE(waitUntil([&] { return !site.requestsFor("/news/silent.png").isEmpty(); }));
    // The click comes while the silent picture is still awaited; row 1 is article 2, "Next".
    dialog.onNewsItemClicked(dialog.newsList()->item(1));
    EXPECT_TRUE(waitUntil([&] { return view->toPlainText().contains("the next one"); }));
    EXPECT_FALSE(view->isFetchingPicture());
    // The site never closes a held connection itself, so a count of 0 shows that the reader closed
    // it.
    EXPECT_EQ(site.openConnections(), 0);
    siteSilenceLimitMs() = savedLimit;
}

TEST(WaitingWidget, DotsGrowOneAStepInBrighterShadesThenStartOver)
{
    // Row n lists the dots of step n. The numbers fit 25 + 255 * i / step, rounded: dot 1 of step
    // 4 is 25 + 63.75 = 88.75, so 89.
    const QList<QList<int>> alphas = {{25}, {25, 153}, {25, 110, 195}, {25, 89, 153, 216}};
    for (int step = 1; step <= 4; ++step)
        for (int i = 0; i < step; ++i)
            EXPECT_EQ(CWaitingWidget::dotAlpha(i, step), alphas[step - 1][i]) << step << i;

    CWaitingWidget widget;
    EXPECT_TRUE(widget.isRunning());
    QList<int> steps;
    // The tick is called directly, so the steps do not depend on real time. There are five states,
    // 0 to 4, and the tick after 4 returns to 0, where no dot shows.
    for (int i = 0; i < 6; ++i) {
        widget.onTimer();
        steps << widget.step();
    }
    EXPECT_EQ(steps, QList<int>({1, 2, 3, 4, 0, 1}));
    // Stopping also takes the step from 1 back to 0, which is why four ticks after the restart
    // below give exactly four dots.
    widget.stop();
    EXPECT_FALSE(widget.isRunning());
    EXPECT_EQ(widget.step(), 0);
    widget.start();
    EXPECT_TRUE(widget.isRunning());

    // The painted dots, in the widget's colour: four of them after four steps.
    widget.resize(120, 31);
    widget.setColor(Qt::white);
    for (int i = 0; i < 4; ++i)
        widget.onTimer();
    // White at alpha a over black gives a grey of a, so a pixel can be compared with the expected
    // alpha directly. DrawChildren alone leaves out the window background, which could cover the
    // black.
    QImage picture(widget.size(), QImage::Format_ARGB32);
    picture.fill(Qt::black);
    widget.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    // For the 120 by 31 widget y is 15 - 2 = 13 and the first x is 60 - 10 = 50, so the samples
    // lie at 50, 65, 80 and 95, one in each dot.
    const int y = 31 / 2 - 2;
    const int firstX = 120 / 2 - 10;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(qGray(picture.pixel(firstX + 15 * i, y)), alphas[3][i]) << i;
}

TEST(FilesToBeRemovedDialog, OkDeletesTheCheckedFilesOnlyAndCancelNothing)
{
    QTemporaryDir folder;
    QStringList paths;
    for (const char* name : {"old.dll", "old.dat", "keep.txt"}) {
        paths << folder.filePath(name);
        QFile file(paths.last());
        // Opening for writing creates the empty file, and the QFile closes it at the end of each
        // round.
        file.open(QIODevice::WriteOnly);
    }
    {
        CFilesToBeRemovedDialog dialog(paths, nullptr);
        EXPECT_EQ(dialog.windowTitle(), QString("File Maintenance"));
        ASSERT_EQ(dialog.listWidget()->count(), 3);
        // No exec is needed: the click runs the dialog's handlers before it returns.
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);

    // "old.dll" is listed twice, in rows 0 and 3, so its second removal meets a file that is
    // already gone. The dialog must still accept.
    CFilesToBeRemovedDialog dialog(paths + QStringList{paths[0]}, nullptr);
    for (int row = 0; row < dialog.listWidget()->count(); ++row)
        EXPECT_EQ(dialog.listWidget()->item(row)->checkState(), Qt::Checked);
    // Rows follow the order of the paths, so row 2 is "keep.txt", the one file left on disk.
    dialog.listWidget()->item(2)->setCheckState(Qt::Unchecked);
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"keep.txt"}));
    EXPECT_EQ(dialog.listWidget()->count(), 4) << "the list stays as it was";
}
