/*
 * Checks when the back control of a web view is shown and what pressing it does. sync compares the
 * current address with the start address and settles visibility, visibleChanged reports a change,
 * and performBack runs the attached handler while the control is shown. The cases that hold state
 * each build their own RerovoveWebBack, so no case inherits a page or handler from another.
 */
#include "orvia_one/shared/web_view/rerovove_web_back.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class RerovoveWebBackTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsOnlyAwayFromTheStartPage_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("visible");
        // The start page is https://premium.rerovove.example/browse/.
        QTest::addRow("host in other letter case")
            << u"https://PREMIUM.Rerovove.example/browse/"_s << false;
        QTest::addRow("no trailing slash") << u"https://premium.rerovove.example/browse"_s << false;
        QTest::addRow("a query") << u"https://premium.rerovove.example/browse/?genre=1"_s << true;
        QTest::addRow("a fragment") << u"https://premium.rerovove.example/browse/#top"_s << true;
        QTest::addRow("another page") << u"https://premium.rerovove.example/m/abc/"_s << true;
        QTest::addRow("path case counts") << u"https://premium.rerovove.example/Browse/"_s << true;
        QTest::addRow("not a URL") << u"::"_s << true;
    }
    void showsOnlyAwayFromTheStartPage()
    {
        QFETCH(QString, current);
        QFETCH(bool, visible);
        RerovoveWebBack back;
        back.sync(current, u"https://premium.rerovove.example/browse/"_s);
        QCOMPARE(back.isVisible(), visible);
    }

    void aBareOriginIsNotTheRootPage()
    {
        QVERIFY(RerovoveWebBack::pageKey(u"https://a.example"_s)
            != RerovoveWebBack::pageKey(u"https://a.example/"_s));
    }

    void listenersHearOnlyChanges()
    {
        RerovoveWebBack back;
        QSignalSpy changes(&back, &RerovoveWebBack::visibleChanged);
        const QString home = u"https://watch.rerovove.example/"_s;
        back.sync(u"https://watch.rerovove.example/m/a/"_s, home);
        // Going from page a to page b leaves the control visible and emits nothing, so the
        // expected 2 is one signal for showing and one for hiding.
        back.sync(u"https://watch.rerovove.example/m/b/"_s, home);
        back.sync(home, home);
        QCOMPARE(changes.count(), 2);
    }

    void backRunsTheHandlerOnlyWhileShown()
    {
        RerovoveWebBack back;
        int steps = 0;
        // The lambda captures steps by reference, so steps must outlive the last performBack call.
        const auto handler = std::make_shared<std::function<void()>>([&] { ++steps; });
        back.attach(handler);
        // Before the first sync the control is hidden: performBack returns false and the attached
        // handler stays uncalled.
        QVERIFY(!back.performBack());
        QCOMPARE(steps, 0);
        back.sync(u"https://watch.rerovove.example/m/a/"_s, u"https://watch.rerovove.example/"_s);
        QVERIFY(back.performBack());
        QCOMPARE(steps, 1);
    }

    void detachLeavesAnotherHandlerAlone()
    {
        RerovoveWebBack back;
        int steps = 0;
        const auto mine = std::make_shared<std::function<void()>>([&] { ++steps; });
        const auto other = std::make_shared<std::function<void()>>([] {});
        back.attach(mine);
        back.sync(u"https://watch.rerovove.example/m/a/"_s, u"https://watch.rerovove.example/"_s);
        back.detach(other);
        QVERIFY(back.isVisible());
        QVERIFY(back.performBack());
        QCOMPARE(steps, 1);
        // Detaching the attached handler also hides the control, though no sync reported a return
        // to the start page.
        back.detach(mine);
        QVERIFY(!back.isVisible());
        QVERIFY(!back.performBack());
    }
};

} // namespace orvia::test

using orvia::test::RerovoveWebBackTest;
ORVIA_TEST(RerovoveWebBackTest)
#include "rerovove_web_back_test.moc"
