#include "captured_log.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/router/route_table.h"
#include "shown_app.h"
#include "test_registry.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Every key of the app's English table.
QSet<QString> translationKeys()
{
    QFile file(QStringLiteral(ORVIA_TESTS_SOURCE_DIR) + u"/../assets/lang/en_US.json"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList keys = QJsonDocument::fromJson(file.readAll()).object().keys();
    return {keys.cbegin(), keys.cend()};
}

// Whether `item` and every item above it draw: visible, not transparent, of some size.
bool draws(const QQuickItem *item)
{
    return item->isVisible() && item->opacity() > 0 && item->width() > 0 && item->height() > 0;
}

// What a page shows a user: the texts it draws (a text item's own words) and whether it draws a
// picture.
struct PageContent
{
    QStringList texts;
    bool picture = false;
};

PageContent contentOf(QQuickItem *page)
{
    PageContent content;
    QList<QQuickItem *> pending{page};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeLast();
        if (!draws(item))
            continue;
        if (item->inherits("QQuickText") || item->inherits("QQuickTextInput")
            || item->inherits("QQuickTextEdit")) {
            const QString text = item->property("text").toString().trimmed();
            if (!text.isEmpty())
                content.texts.append(text);
        } else if (item->inherits("QQuickImage")
            && item->property("status").toInt() == 1 /* Image.Ready */) {
            content.picture = true;
        }
        pending.append(item->childItems());
    }
    return content;
}

// The page the router shows now, once its stack stands still; null when none does.
QQuickItem *shownPageOf(ShownApp &shown)
{
    const RoutePage &current = shown.router().currentPage();
    QQuickItem *page = nullptr;
    const bool found = shown.rig.settleUntil([&] {
        shown.rig.clock.advance(50);
        QmlScreenFixture::settle();
        page = shown.screen->findWhere([&](QQuickItem *item) {
            return item->property("pageKey").toInt() == current.key
                && item->property("screen").toString() == current.screen.screen
                && item->isVisible();
        });
        QQuickItem *stack = page ? page->parentItem() : nullptr;
        while (stack && !stack->inherits("QQuickStackView"))
            stack = stack->parentItem();
        return page && (!stack || !stack->property("busy").toBool());
    });
    return found ? page : nullptr;
}

// The routes a user reaches in this run: the service-hub copies open the same screens as the
// routes they copy, and the web pages run in the web engine's own run.
bool walked(const RouteDefinition &route)
{
    static const QStringList webScreens{u"RerovoveScreen"_s, u"ZiruzIruzWebScreen"_s};
    // The error page is the health gate's, shown with the error it reports; on a healthy
    // streamer it closes itself.
    if (route.kind == PageKind::Shell || route.kind == PageKind::DeviceError
        || route.path.startsWith(u"/services/"_s))
        return false;
    const ScreenBuild build = route.build ? route.build(parseLocation(route.path)) : ScreenBuild{};
    return !build.isEmptyBox() && !webScreens.contains(build.screen);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Every routed screen, opened from the composition root against the fakes with no arguments: it
// shows words or a picture once it has loaded (a list that cannot load says why), nothing it
// did threw, and none of its texts is a raw translation key. QML warnings fail the run on their
// own (the suite's guard).
class RouteWalkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyRouteOpensAPageWithContent()
    {
        static const QRegularExpression keyShape(u"^[a-z][a-z0-9]*(_[a-z0-9]+)+$"_s);
        const QSet<QString> keys = translationKeys();
        QVERIFY(!keys.isEmpty());
        CapturedLog log;
        ShownApp shown(u"route_walk_"_s);
        QVERIFY(shown.started);
        // In English, as a user sees it: a text that is still a key has no entry. (A grab puts
        // the keys back; the walk sets English again after one.)
        const auto inEnglish
            = [&] { installAppTranslations(&shown.screen->engine, AppLocale(u"en"_s, u"US"_s)); };
        inEnglish();
        const auto restoreKeys = qScopeGuard([&] {
            QCoreApplication::removeTranslator(installedAppTranslator());
            shown.screen->engine.retranslate();
        });
        QStringList faults;
        int opened = 0;
        const RouteTable table = createAppRouteTable();
        for (const RouteDefinition *route : table.allRoutes()) {
            if (!walked(*route))
                continue;
            const qsizetype logged = log.lines().size();
            shown.router().go(route->path);
            QQuickItem *page = nullptr;
            if (!shown.rig.settleUntil(
                    [&] { return shown.router().currentPage().route == route->path; })
                || !(page = shownPageOf(shown))) {
                faults.append(route->path + u": no page shows"_s);
                continue;
            }
            ++opened;
            // Its first loads answer on the app's clock and the fakes' sockets; a page that
            // shows only a spinner has not answered yet.
            PageContent content;
            shown.rig.settleUntil([&] {
                shown.rig.clock.advance(100);
                QmlScreenFixture::settle();
                content = contentOf(page);
                return !content.texts.isEmpty() || content.picture;
            });
            if (content.texts.isEmpty() && !content.picture) {
                faults.append(route->path + u": a blank page"_s);
                shown.screen->grab(u"blank"_s + QString(route->path).replace(u'/', u'_'));
                inEnglish();
            }
            for (const QString &text : content.texts) {
                if (keyShape.match(text).hasMatch() && keys.contains(text))
                    faults.append(route->path + u": the raw key "_s + text);
            }
            for (qsizetype line = logged; line < log.lines().size(); ++line) {
                if (log.lines().at(line).contains(u"[caught]"_s))
                    faults.append(route->path + u": "_s + log.lines().at(line));
            }
        }
        shown.screen->grab(u"last"_s);
        QVERIFY(opened > 40);
        for (const QString &fault : std::as_const(faults))
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(),
            qPrintable(u"%1 faults in %2 pages"_s.arg(faults.size()).arg(opened)));
    }
};

} // namespace orvia::test

using orvia::test::RouteWalkTest;
ORVIA_TEST(RouteWalkTest)

#include "route_walk_test.moc"
