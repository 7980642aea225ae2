#include "accessibility_walk.h"
#include "captured_log.h"
#include "fake_clock.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/router/route_table.h"
#include "route_walk_pages.h"
#include "shown_app.h"
#include "test_registry.h"
#include "test_time_scale.h"
#include "text_layout_check.h"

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

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;
using namespace route_walk;

// Every routed screen, opened from the composition root against the fakes with no arguments: it
// shows words or a picture once it has loaded (a list that cannot load says why), nothing it
// did threw, none of its texts is a raw translation key, and at the window's minimum and default
// sizes its bar's title begins where its rows do and no text is cut or painted over another, and
// no control the window shows with it (the page's, the shell's around it) is one a screen reader
// cannot name. QML warnings fail the run on their own (the suite's guard).
class RouteWalkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The walk measures a bar's title by the words it paints, not by the item that holds them:
    // a title indented by its text's padding begins where its words do, and a box drawn in the
    // title (its wrapper's fill) does not move it.
    void aTitleIsMeasuredByItsWords_data()
    {
        QTest::addColumn<int>("padding");
        QTest::addColumn<bool>("filled");
        QTest::addRow("indented by its padding") << 40 << false;
        QTest::addRow("in a filled wrapper") << 0 << true;
    }
    void aTitleIsMeasuredByItsWords()
    {
        QFETCH(int, padding);
        QFETCH(bool, filled);
        FakeClock clock;
        QmlScreenFixture screen(u"route_walk_title_"_s, clock);
        QQuickItem *page = screen.loadText(R"(
            import QtQuick
            import Ui.Kit
            Item {
                id: root
                property int padding: 0
                property bool filled: false
                OrviaAppBar {
                    id: bar
                    width: parent.width
                    height: 56
                    title: Rectangle {
                        width: words.width + 30
                        height: words.height
                        color: root.filled ? "#202020" : "transparent"
                        KitText {
                            id: words
                            x: root.filled ? 30 : 0
                            leftPadding: root.padding
                            text: "Title"
                        }
                    }
                }
                Rectangle { x: 16; y: 80; width: 100; height: 40; color: "#404040" }
            }
            )",
            QUrl(u"qrc:/route_walk_test/TitledPage.qml"_s),
            {{u"padding"_s, padding}, {u"filled"_s, filled}}, {600, 400});
        QVERIFY2(page, qPrintable(screen.errors));
        QmlScreenFixture::settle();
        const TitleEdges edges = titleEdgesOf(page);
        QCOMPARE(edges.title, filled ? 30.0 : qreal(padding));
        QCOMPARE(edges.content, 16.0);
        QVERIFY(!titleBeginsWithTheRows(edges));
    }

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
        // A control of the shell shows on every page: it is told once, with the first page.
        QSet<QString> unnamedSeen;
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
            for (const QString &gap : unnamedInteractiveItems(shown.screen->window.contentItem())) {
                if (!unnamedSeen.contains(gap)) {
                    unnamedSeen.insert(gap);
                    faults.append(route->path + u": "_s + gap);
                }
            }
            for (const QString &text : content.texts) {
                if (keyShape.match(text).hasMatch() && keys.contains(text))
                    faults.append(route->path + u": the raw key "_s + text);
            }
            // At the window's two sizes: the bar's title begins where the rows do, and no text
            // is cut or painted over another (a toast lies over the page on purpose, a while).
            for (const UserWindowSize &size : UserWindowSizes) {
                const QString at
                    = route->path + u" at the "_s + QLatin1String(size.name) + u" size: "_s;
                shown.screen->window.resize(size.window);
                shown.screen->root->setSize(size.window);
                // The page may still be moving into its layout (a fade, a list laid out anew,
                // content still arriving), which runs in real time: what is wrong is what stays
                // wrong once that is over.
                QStringList wrong;
                shown.rig.settleUntil(
                    [&] {
                        QmlScreenFixture::settle();
                        wrong.clear();
                        const TitleEdges edges = titleEdgesOf(page);
                        if (!titleBeginsWithTheRows(edges))
                            wrong.append(at
                                + u"the title begins at %1, %2 from the page's edge, the content at %3"_s
                                      .arg(edges.title)
                                      .arg(edges.title - edges.page)
                                      .arg(edges.content));
                        for (const QString &fault : textLayoutFaults(shown.screen->window)) {
                            if (!fault.contains(u" in toastBubble"_s))
                                wrong.append(at + fault);
                        }
                        return wrong.isEmpty();
                    },
                    scaledBudget(std::chrono::seconds(2)));
                faults.append(wrong);
            }
            for (qsizetype line = logged; line < log.lines().size(); ++line) {
                if (log.lines().at(line).contains(u"[caught]"_s))
                    faults.append(route->path + u": "_s + log.lines().at(line));
            }
        }
        shown.screen->grab(u"last"_s);
        QVERIFY(opened > 40);
        // The faults go into the failure's message: a run with -silent prints no warnings.
        QVERIFY2(faults.isEmpty(),
            qPrintable(u"%1 faults in %2 pages:\n%3"_s.arg(faults.size())
                           .arg(opened)
                           .arg(faults.join(u'\n'))));
    }
};

} // namespace orvia::test

using orvia::test::RouteWalkTest;
ORVIA_TEST(RouteWalkTest)

#include "route_walk_test.moc"
