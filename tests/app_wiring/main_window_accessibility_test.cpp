#include "accessibility_walk.h"
#include "core/clock.h"
#include "core/detach.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"

#include <QScopeGuard>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The whole main window as a screen reader meets it: the shell with its side navigation, its
// header and the mini player around the page, on home, on the player screen and on its queue.
class MainWindowAccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyControlOfTheWindowIsNamed_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("shownItem");
        QTest::newRow("home") << u"/home"_s << QString();
        QTest::newRow("player") << u"/player?tab=0"_s << u"playingMoreButton"_s;
        QTest::newRow("queue") << u"/player?tab=1"_s << u"playingTabPage"_s;
    }
    void everyControlOfTheWindowIsNamed()
    {
        QFETCH(QString, location);
        QFETCH(QString, shownItem);
        ShownApp shown(u"main_window_"_s, [](FakeStreamerState &playing) {
            playing.titleName = u"Blue in Green"_s;
            playing.artistName = u"Miles Davis"_s;
            playing.albumName = u"Kind of Blue"_s;
            playing.playType = u"MUSIC"_s;
            playing.isPlaying = true;
            playing.durationMs = 337000;
            // Queued an hour, two and three hours ago.
            const qint64 now = Clock::instance().now().toMSecsSinceEpoch();
            qint64 hours = 3;
            for (const char *title : {"Blue in Green", "So What", "Freddie Freeloader"}) {
                Json track = Json::object();
                track["title"] = title;
                track["artist"] = "Miles Davis";
                playing.queue.append(Json{{"PLAY_TAG", "TIDAL"},
                    {"addTime", now - hours-- * 3'600'000}, {"track", toJsonText(track)}});
            }
        });
        QVERIFY(shown.started);
        // In English from here on, as a user meets it: the grabs are the metainfo's screenshots
        // (assets/desktop/screenshots/).
        AppTranslator *english
            = installAppTranslations(&shown.screen->engine, AppLocale(u"en"_s, u"US"_s));
        const auto keys = qScopeGuard([english] { QCoreApplication::removeTranslator(english); });
        QQuickItem *window = shown.screen->window.contentItem();
        if (!shownItem.isEmpty()) {
            detach(shown.router().push(location), u"test.player"_s);
            QVERIFY(shown.rig.settleUntil([&] {
                QmlScreenFixture::settle();
                return QmlScreenFixture::findIn(window, [&](QQuickItem *item) {
                    return item->objectName() == shownItem && item->isVisible();
                });
            }));
        }
        // The page's transition and the first reads run out before the walk.
        for (int turn = 0; turn < 20; ++turn) {
            shown.rig.clock.advance(50);
            QmlScreenFixture::settle();
        }
        const QStringList unnamed = unnamedInteractiveItems(window);
        shown.screen->grab(QTest::currentDataTag());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    }
};

} // namespace orvia::test

using orvia::test::MainWindowAccessibilityTest;
ORVIA_TEST(MainWindowAccessibilityTest)
#include "main_window_accessibility_test.moc"
