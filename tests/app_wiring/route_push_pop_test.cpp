#include "captured_log.h"
#include "orvia_one/router/route_table.h"
#include "route_walk_pages.h"
#include "shown_app.h"
#include "test_registry.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace route_walk;

class RoutePushPopTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every routed screen pushed over its branch's first page (or over the shell, for a page of
    // the root stack), loaded, and popped again: the page goes, and nothing it did while it was
    // taken down threw or warned. A page whose sizes follow the window was laid out again once
    // off the window, while its children were being taken down, and crashed.
    void everyRoutePushedAndPoppedGoes()
    {
        CapturedLog log;
        ShownApp shown(u"route_push_pop_"_s);
        QVERIFY(shown.started);
        QStringList faults;
        int popped = 0;
        const RouteTable table = createAppRouteTable();
        for (const RouteDefinition *route : table.allRoutes()) {
            if (!walked(*route))
                continue;
            if (route->isInShell())
                shown.router().goBranch(route->branch, true);
            else
                shown.router().go(u"/home"_s);
            QQuickItem *below = shownPageOf(shown);
            const int belowKey = shown.router().currentPage().key;
            if (!below) {
                faults.append(route->path + u": the page below does not show"_s);
                continue;
            }
            const qsizetype logged = log.lines().size();
            QCoro::Task<QVariant> pushed = shown.router().push(route->path);
            const auto onTop = [&] {
                return shown.router().currentPage().route == route->path
                    && shown.router().currentPage().key != belowKey;
            };
            shown.rig.settleUntil([&] { return onTop() || pushed.isReady(); });
            // A page opened without what it shows may close itself (a channel that is not
            // found): it was popped all the same.
            if (pushed.isReady())
                continue;
            QQuickItem *page = nullptr;
            if (!onTop() || !(page = shownPageOf(shown))) {
                faults.append(route->path + u": no page shows"_s);
                continue;
            }
            // Its first loads answer, so that the page is taken down with what it shows.
            shown.rig.settleUntil([&] {
                shown.rig.clock.advance(100);
                QmlScreenFixture::settle();
                const PageContent content = contentOf(page);
                return !content.texts.isEmpty() || content.picture;
            });
            const QPointer<QQuickItem> gone(page);
            shown.router().pop();
            if (!shown.rig.settleUntil([&] {
                    shown.rig.clock.advance(50);
                    QmlScreenFixture::settle();
                    return gone.isNull() && pushed.isReady();
                })) {
                faults.append(route->path + u": the popped page stays"_s);
                continue;
            }
            ++popped;
            for (qsizetype line = logged; line < log.lines().size(); ++line) {
                if (log.lines().at(line).contains(u"[caught]"_s))
                    faults.append(route->path + u": "_s + log.lines().at(line));
            }
        }
        QVERIFY(popped > 40);
        // The faults go into the failure's message: a run with -silent prints no warnings.
        QVERIFY2(faults.isEmpty(),
            qPrintable(u"%1 faults in %2 pages:\n%3"_s.arg(faults.size())
                           .arg(popped)
                           .arg(faults.join(u'\n'))));
    }
};

} // namespace orvia::test

using orvia::test::RoutePushPopTest;
ORVIA_TEST(RoutePushPopTest)

#include "route_push_pop_test.moc"
