#include "core/clock.h"
#include "core/detach.h"
#include "core/json.h"
#include "device_lab_rig.h"
#include "drawn_main.h"
#include "orvia_one/features/device_search/bloc/device_screens.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"
#include "ui_kit/app_clock.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

// The play queue as the user meets it in the running app: connected to the lab's streamer, the
// window's root screen, the player opened on its queue tab by the route the mini player's queue
// button pushes, the streamer's queue listed, and a click on a row playing that entry.
class QueueTabE2eTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<StreamerLab> m_lab;

    static QQuickItem *named(QQuickItem *root, const QString &name)
    {
        return QmlScreenFixture::findIn(
            root, [&name](QQuickItem *item) { return item->objectName() == name; });
    }
    // The queue row drawn for entry `index`, or null.
    static QQuickItem *rowOf(QQuickItem *root, int index)
    {
        return QmlScreenFixture::findIn(root, [index](QQuickItem *item) {
            return item->objectName() == u"queueRow"_s && item->isVisible() && item->parentItem()
                && item->parentItem()->property("index").toInt() == index;
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_lab = std::make_unique<StreamerLab>();
        if (!m_lab->unavailableReason().isEmpty())
            QSKIP(qPrintable(m_lab->unavailableReason()));
    }
    void cleanupTestCase() { m_lab.reset(); }

    void theQueueTabListsTheQueueAndAClickPlaysARow()
    {
        FakeStreamerState &fake = m_lab->streamer.state();
        fake.queue.clear();
        for (int i = 0; i < 5; ++i) {
            Json track = Json::object();
            track["title"] = u"Track %1"_s.arg(i);
            track["artist"] = "Someone";
            track["duration"] = 200;
            Json entry = Json::object();
            entry["PLAY_TAG"] = "MUSIC";
            entry["addTime"] = 1'760'000'000'000 + i;
            entry["track"] = toJsonText(track);
            fake.queue.append(entry);
        }
        fake.queuePosition = 0;
        fake.playType = u"MUSIC"_s;
        fake.titleName = u"Track 0"_s;
        fake.isPlaying = true;

        AppRig rig(*m_lab);
        QVERIFY2(rig.isStarted(), qPrintable(rig.startUp->errorText()));
        QObject searchPage;
        DeviceSearchScreenController *search
            = rig.app->deviceScreens().createSearchScreen(&searchPage);
        QVERIFY(search);
        search->filterChanged(m_lab->streamerIp());
        search->submitted(m_lab->streamerIp());
        QVERIFY2(rig.pump(
                     [&] {
                         return rig.root().connection().ip == m_lab->streamerIp()
                             && !search->isConnecting();
                     },
                     30s),
            "the app did not connect to the lab's streamer");

        DrawnMain drawn;
        QVERIFY2(drawn.show(rig), qPrintable(drawn.errors));
        detach(rig.app->router().push(u"/player?tab=1"_s), u"test.openQueue"_s);
        QQuickItem *list = nullptr;
        QVERIFY2(rig.pump(
                     [&] {
                         list = named(drawn.root.get(), u"queueList"_s);
                         return list && list->property("count").toInt() == 5
                             && rowOf(drawn.root.get(), 2);
                     },
                     20s),
            qPrintable(
                u"the queue tab did not list the streamer's queue (page %1, list %2, rows %3)"_s
                    .arg(named(drawn.root.get(), u"playerScreenPage"_s) != nullptr)
                    .arg(list != nullptr)
                    .arg(list ? list->property("count").toInt() : -1)));

        // As a user does, the click waits for the player to have finished sliding in: on a
        // loaded machine the rows are there before the page stands still, and a press and
        // release on a moving row is no tap.
        QQuickItem *page = named(drawn.root.get(), u"playerScreenPage"_s);
        QVERIFY(page);
        QVERIFY2(rig.pump([&] { return page->property("shown").toReal() >= 1.0; }, 10s),
            "the player did not finish opening");
        QQuickItem *row = rowOf(drawn.root.get(), 2);
        QVERIFY(row);
        const QPointF centre = row->mapToScene({row->width() / 2, row->height() / 2});
        QTest::mouseClick(&drawn.window, Qt::LeftButton, {}, centre.toPoint());
        QVERIFY2(rig.pump([&] { return fake.queuePosition == 2; }, 15s),
            "the click did not play the row");
        QCOMPARE(fake.titleName, u"Track 2"_s);
        // The tab marks the row the streamer now plays.
        QVERIFY(rig.pump(
            [&] {
                QQuickItem *played = rowOf(drawn.root.get(), 2);
                return played && played->property("current").toBool();
            },
            10s));

        drawn.root.reset();
        rig.pump([] { return false; }, 200ms);
    }
};

ORVIA_TEST(QueueTabE2eTest)

} // namespace orvia::test

#include "queue_tab_e2e_test.moc"
