#include "fake_clock.h"
#include "orvia_one/app/first_page_warm_up.h"
#include "qml_warnings.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// Once its first page is drawn whole, the app loads what the first content list page would
// load on its first showing, while the GUI thread idles: the page's types are then in the
// engine, so the page opened later is made without loading them.
class FirstPageWarmUpTest : public QObject
{
    Q_OBJECT

    // A page stack whose page shows a skeleton until the test hides it.
    static constexpr auto Scene = R"(import QtQuick
import QtQuick.Controls
Item {
    width: 200; height: 100
    component ContentListSkeleton: Rectangle {}
    StackView {
        anchors.fill: parent
        initialItem: Component { Item { ContentListSkeleton { objectName: "skeleton" } } }
    }
})";

private Q_SLOTS:
    void warmsTheListOnceTheFirstPageIsDrawn()
    {
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent scene(&engine);
        scene.setData(Scene, QUrl(u"qrc:/first_page_warm_up_test.qml"_s));
        const std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(scene.create()));
        QVERIFY2(root, qPrintable(scene.errorString()));
        QQuickWindow window;
        window.resize(200, 100);
        root->setParentItem(window.contentItem());
        FakeClock clock;
        int told = 0;
        bool startedBeforeTold = false;
        std::unique_ptr<FirstPageWarmUp> warm;
        warm = std::make_unique<FirstPageWarmUp>(window, *root, engine, clock, [&] {
            ++told;
            startedBeforeTold = warm->warmUp().hasStarted();
        });
        QSignalSpy finished(&warm->warmUp(), &IdleWarmUp::finished);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Frames of a page still being built start nothing.
        window.update();
        QVERIFY(QSignalSpy(&window, &QQuickWindow::frameSwapped).wait(scaledMs(10000)));
        QCOMPARE(told, 0);
        QVERIFY(!warm->warmUp().hasStarted());

        QQuickItem *skeleton = root->findChild<QQuickItem *>(u"skeleton"_s);
        QVERIFY(skeleton);
        skeleton->setVisible(false);
        QVERIFY(finished.wait(scaledMs(60000)));
        QCOMPARE(told, 1);
        QVERIFY(!startedBeforeTold);
        const IdleWarmUp::Work work = FirstPageWarmUp::work();
        QVERIFY(work.files.contains(QUrl(u"qrc:/Orvia/Features/ContentList/ContentAllPage.qml"_s)));
        QCOMPARE(warm->warmUp().loadedFiles(), work.files);
        QCOMPARE(warm->warmUp().steps(), work.files.size() + work.fonts.size());

        // A file whose types the engine has is ready at once, even when asked for
        // asynchronously; one it has not loaded yet is not.
        for (const QUrl &file : work.files) {
            const QQmlComponent page(&engine, file, QQmlComponent::Asynchronous);
            QVERIFY2(page.isReady(), qPrintable(file.toString()));
        }
        QQmlEngine cold;
        cold.addImportPath(u"qrc:/"_s);
        const QQmlComponent coldPage(&cold, work.files.first(), QQmlComponent::Asynchronous);
        QVERIFY(coldPage.isLoading());
        warm.reset();
    }

    // A file that does not load is named in the log and left out; the rest still loads.
    void leavesOutAFileThatDoesNotLoad()
    {
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        const QUrl missing(u"qrc:/Orvia/Features/ContentList/NoSuchPage.qml"_s);
        const QUrl page(u"qrc:/Orvia/Features/ContentList/ContentAllCardGrid.qml"_s);
        IdleWarmUp warmUp(engine, {.files = {missing, page}, .fonts = {}});
        QSignalSpy finished(&warmUp, &IdleWarmUp::finished);
        expectQmlWarning(QRegularExpression(u"NoSuchPage.qml did not load"_s));
        warmUp.start();
        QVERIFY(finished.wait(scaledMs(60000)));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(warmUp.loadedFiles(), QList<QUrl>{page});
    }
};

} // namespace orvia::test

using orvia::test::FirstPageWarmUpTest;
ORVIA_TEST(FirstPageWarmUpTest)
#include "first_page_warm_up_test.moc"
