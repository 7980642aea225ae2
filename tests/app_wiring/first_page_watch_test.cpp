#include "fake_clock.h"
#include "orvia_one/app/first_page_watch.h"
#include "qml_warnings.h"
#include "test_registry.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The runner keeps its splash over the main window until the root says its first page is
// drawn whole: a page in the stack, the stack at rest, and nothing shown still loading.
class FirstPageWatchTest : public QObject
{
    Q_OBJECT

    QQmlEngine m_engine;
    // Without a controller the engine makes asynchronous items at once; this one never gets
    // to, so a loader that makes its item asynchronously stays loading.
    QQmlIncubationController m_incubation;
    QTemporaryDir m_folder;

    // `body` inside a window-sized item, as the root would hold it; {picture} is a PNG file.
    std::unique_ptr<QQuickItem> make(QString body)
    {
        body.replace(u"{picture}"_s, QUrl::fromLocalFile(m_folder.filePath(u"p.png"_s)).toString());
        QQmlComponent component(&m_engine);
        component.setData(("import QtQuick\nimport QtQuick.Controls\nItem { width: 200; "
                           "height: 100\n"
                              + body + "\n}")
                              .toUtf8(),
            QUrl(u"qrc:/first_page_watch_test.qml"_s));
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(component.create()));
        if (!item)
            qWarning() << component.errorString();
        return item;
    }

    // A stack view whose first page is `page`.
    static QString stackWith(const QString &page)
    {
        return u"StackView { anchors.fill: parent; initialItem: Component { Item { "_s + page
            + u" } } }"_s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_engine.setIncubationController(&m_incubation);
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(m_folder.filePath(u"p.png"_s)));
    }

    void tellsWhenThePageIsWhole_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("warns"); // the picture's loading warns that it failed

        QTest::addRow("no page stack") << u"Rectangle { anchors.fill: parent }"_s << false << false;
        QTest::addRow("an empty stack")
            << u"StackView { anchors.fill: parent }"_s << false << false;
        QTest::addRow("a page at rest") << stackWith(u"Text { text: \"x\" }"_s) << true << false;
        QTest::addRow("a loader still making its item")
            << stackWith(u"Loader { asynchronous: true; sourceComponent: Component { Item {} } }"_s)
            << false << false;
        QTest::addRow("a hidden loader still making its item")
            << stackWith(u"Loader { visible: false; asynchronous: true; "
                         "sourceComponent: Component { Item {} } }"_s)
            << true << false;
        QTest::addRow("a picture still loading")
            << stackWith(u"Image { asynchronous: true; source: \"{picture}\" }"_s) << false
            << false;
        QTest::addRow("a skeleton in place of the content")
            << u"component ContentListSkeleton: Rectangle {}\n"_s
                + stackWith(u"ContentListSkeleton { }"_s)
            << false << false;
        QTest::addRow("a hidden skeleton") << u"component FeedModuleSkeleton: Rectangle {}\n"_s
                + stackWith(u"FeedModuleSkeleton { visible: false }"_s)
                                           << true << false;
        QTest::addRow("a picture that could not load")
            << stackWith(u"Image { source: \"file:///nonexistent/p.png\" }"_s) << true << true;
    }

    void tellsWhenThePageIsWhole()
    {
        QFETCH(QString, body);
        QFETCH(bool, whole);
        QFETCH(bool, warns);

        if (warns)
            expectQmlWarning(QRegularExpression(u"Cannot open"_s));
        const std::unique_ptr<QQuickItem> root = make(body);
        QVERIFY(root);
        QCOMPARE(isPageWhole(*root), whole);
    }

    // A page that waits for a picture is whole once the picture is there, and is told once,
    // after a frame of it is on screen.
    void reportsOnceAfterTheWholePageIsDrawn()
    {
        QQuickWindow window;
        window.resize(200, 100);
        const std::unique_ptr<QQuickItem> root
            = make(stackWith(u"Image { asynchronous: true; source: \"{picture}\" }"_s));
        QVERIFY(root);
        root->setParentItem(window.contentItem());
        QVERIFY(!isPageWhole(*root));
        FakeClock clock;
        int told = 0;
        FirstPageWatch watch(window, *root, clock, [&told] { ++told; });
        window.show();
        QTRY_COMPARE(told, 1);
        QVERIFY(isPageWhole(*root));
        window.update();
        QTest::qWait(50);
        clock.advance(FirstPageWatch::LongestWait);
        QCOMPARE(told, 1);
    }

    // A page that never comes is told after the longest wait, with what is drawn by then.
    void reportsAfterTheLongestWaitWithoutAPage()
    {
        QQuickWindow window;
        const std::unique_ptr<QQuickItem> root = make(u"StackView { anchors.fill: parent }"_s);
        QVERIFY(root);
        root->setParentItem(window.contentItem());
        FakeClock clock;
        int told = 0;
        FirstPageWatch watch(window, *root, clock, [&told] { ++told; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);
        QCOMPARE(told, 0);
        clock.advance(FirstPageWatch::LongestWait);
        QCOMPARE(told, 1);
    }
};

} // namespace orvia::test

using orvia::test::FirstPageWatchTest;
ORVIA_TEST(FirstPageWatchTest)
#include "first_page_watch_test.moc"
