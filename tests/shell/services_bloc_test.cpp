/*
 * Drives the services hub through its coroutines and events, over temporary preferences, and reads
 * the result from the bloc's lists and from what was stored. A device menu goes in through a sync
 * call or an account sync event; it decides which services are listed, overrides the member's
 * stored choices and rewrites the pinned tabs. The last two table tests need no bloc: they check
 * how text is parsed into a service and how a content item is recognised as a video one.
 */
#include "core/detach.h"
#include "core/event_controller.h"
#include "core/json.h"
#include "core/local_service_visibility_store.h"
#include "core/shell_layout_store.h"
#include "models/content_item.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// "CODE" enabled, "CODE:0" disabled, in order.
QList<DeviceMenuItem> menuOf(const QStringList &entries)
{
    // "TIDAL:0" splits into two parts and becomes {"menu": "TIDAL", "status": 0}; plain "TIDAL"
    // has one part and gets status 1. A status that is not a number reads as 0 through toInt.
    QList<DeviceMenuItem> items;
    for (const QString &entry : entries) {
        const QStringList parts = entry.split(u':');
        items.append(DeviceMenuItem::fromJson(Json{{"menu", parts.first().toStdString()},
            {"status", parts.size() > 1 ? parts[1].toInt() : 1}}));
    }
    return items;
}

// Keeps order and duplicates, so a comparison with the result checks the order as well.
QStringList namesOf(const QList<MusicService> &services)
{
    QStringList names;
    for (MusicService service : services)
        names.append(musicServiceName(service));
    return names;
}

// The bloc is handed the addresses of the preferences and the event controller, so both are
// declared before it and outlive it. The subscription is made in the constructor's body, when the
// counter it raises is already set to 0.
struct HubRig
{
    HubRig() : bloc(ServicesBloc::Inputs{.preferences = &*prefs, .events = &events})
    {
        subscription = events.subscribe<BottomTabServicesChangedEvent>(
            nullptr, [this](const BottomTabServicesChangedEvent &) { ++tabChanges; });
    }

    void sync(const QStringList &entries)
    {
        // waitFor blocks until the coroutine answers, and an answer without data counts as a
        // failure. Pending events are then run, so work queued during the sync is handled before a
        // test reads the lists or the tab counter.
        QVERIFY(QCoro::waitFor(bloc.blocToSyncFromDevice(menuOf(entries))).data.value_or(false));
        QCoreApplication::processEvents();
    }

    // Every write of the settings file fails from now on: a folder stands where it goes.
    void breakSettingsFile()
    {
        // What is still unwritten goes to disk first. The file is then removed, because mkpath
        // cannot make a folder where a file stands.
        QVERIFY(prefs.flush());
        QFile::remove(prefs.preferenceFilePath());
        QVERIFY(QDir().mkpath(prefs.preferenceFilePath()));
    }

    TempPreferences prefs;
    EventController events;
    ServicesBloc bloc;
    EventSubscription subscription;
    int tabChanges = 0;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The services hub's state: what the streamer's menu installs and enables, the member's own
// choices, and the pinned tabs kept in step.
class ServicesBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theStreamersMenuDecidesWhatIsListed_data()
    {
        // "listed" holds service names and "enabled" holds the menu's raw codes, so the two differ
        // in spelling and in what they leave out: MUSIC is an enabled menu but no service.
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<bool>("videoServiceInstalled");

        QTest::newRow("in the streamer's order")
            << QStringList{u"ORVIA_HOME"_s, u"QOBUZ"_s, u"MUSIC"_s, u"TIDAL"_s, u"RADIO"_s}
            << QStringList{u"qobuz"_s, u"tidal"_s, u"radio"_s}
            << QStringList{u"ORVIA_HOME"_s, u"QOBUZ"_s, u"MUSIC"_s, u"TIDAL"_s, u"RADIO"_s}
            << false;
        // The first TIDAL entry has status 0 and keeps tidal off the list, although the second one
        // is enabled. The enabled codes are not merged: each entry with status 1 stays, so QOBUZ
        // appears twice and the later TIDAL once.
        QTest::newRow("a code twice: the first entry's status, listed once")
            << QStringList{u"TIDAL:0"_s, u"QOBUZ"_s, u"TIDAL"_s, u"QOBUZ"_s}
            << QStringList{u"qobuz"_s} << QStringList{u"QOBUZ"_s, u"TIDAL"_s, u"QOBUZ"_s} << false;
        // A menu without services gives an empty list; it does not fall back to the full list used
        // before any menu arrives.
        QTest::newRow("no service codes: nothing listed")
            << QStringList{u"MUSIC"_s, u"VIDEO"_s} << QStringList{}
            << QStringList{u"MUSIC"_s, u"VIDEO"_s} << false;
        // Codes that name no service are still reported as enabled; just the list of services
        // skips them.
        QTest::newRow("unknown codes skipped")
            << QStringList{u"PODCAST"_s, u"ZIRUZIRUZ"_s, u"AMAZON_MUSIC"_s}
            << QStringList{u"ziruzIruz"_s}
            << QStringList{u"PODCAST"_s, u"ZIRUZIRUZ"_s, u"AMAZON_MUSIC"_s} << true;
        // A service's name parses, but only its menu code installs it.
        QTest::newRow("a listed code that installs nothing")
            << QStringList{u"tidal"_s, u"BUGS"_s} << QStringList{u"bugs"_s}
            << QStringList{u"tidal"_s, u"BUGS"_s} << false;
        // A status of 0 takes a service out of both lists.
        QTest::newRow("disabled services")
            << QStringList{u"KUGOU:0"_s, u"APPLE_MUSIC"_s, u"FM_TUNER:0"_s}
            << QStringList{u"appleMusic"_s} << QStringList{u"APPLE_MUSIC"_s} << false;
    }

    void theStreamersMenuDecidesWhatIsListed()
    {
        QFETCH(QStringList, menu);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, enabled);
        QFETCH(bool, videoServiceInstalled);
        HubRig rig;
        rig.sync(menu);
        QCOMPARE(rig.bloc.visibleServiceNames(), listed);
        QCOMPARE(rig.bloc.enabledDeviceMenus(), enabled);
        // One sync counts as one revision, also for a menu that lists nothing.
        QCOMPARE(rig.bloc.revision(), 1);
        QCOMPARE(isZiruzIruzAppInstalled(rig.bloc.state()), videoServiceInstalled);
    }

    // Before any menu the member's choices alone decide; a menu then overrides them, and what
    // the streamer lacks keeps its stored choice.
    void theStreamerOverridesTheMembersChoice()
    {
        // No sync has happened yet, so both choices act on the full set of services.
        HubRig rig;
        QVERIFY(QCoro::waitFor(rig.bloc.blocToToggleVisibility(MusicService::qobuz, false))
                    .data.value_or(false));
        QVERIFY(QCoro::waitFor(rig.bloc.blocToToggleVisibility(MusicService::kugou, false))
                    .data.value_or(false));
        QStringList all = namesOf(allMusicServices());
        all.removeAll(u"qobuz"_s);
        all.removeAll(u"kugou"_s);
        QCOMPARE(rig.bloc.visibleServiceNames(), all);
        // Without a menu the video service counts as installed, since nothing has ruled it out.
        QVERIFY(isZiruzIruzAppInstalled(rig.bloc.state()));

        // The menu enables qobuz, which the member had just hidden, so it is shown again and its
        // stored choice turns to true. Kugou is not in the menu: it leaves the list, but its
        // stored false is untouched.
        rig.sync({u"TIDAL"_s, u"QOBUZ"_s});
        QCOMPARE(rig.bloc.visibleServiceNames(), (QStringList{u"tidal"_s, u"qobuz"_s}));
        QVERIFY(rig.prefs.flush());
        // Read through a separate store over the same preferences, so the check sees what was
        // saved and not the bloc's own state.
        const QHash<QString, bool> stored
            = LocalServiceVisibilityStore(*rig.prefs).fetch({u"qobuz"_s, u"kugou"_s});
        QCOMPARE(stored.value(u"qobuz"_s), true);
        QCOMPARE(stored.value(u"kugou"_s), false);
    }

    // A new start reads the member's choices back before any menu.
    void theChoicesLastAcrossStarts()
    {
        TempPreferences prefs;
        {
            // The inner scope ends the first bloc before the preferences restart, as it holds a
            // pointer to them. No event controller is passed; these calls do without one.
            ServicesBloc bloc(ServicesBloc::Inputs{.preferences = &*prefs});
            QVERIFY(QCoro::waitFor(bloc.blocToToggleVisibility(MusicService::radio, false))
                        .data.value_or(false));
        }
        prefs.restart();
        ServicesBloc again(ServicesBloc::Inputs{.preferences = &*prefs});
        QVERIFY(!again.visibleServiceNames().contains(u"radio"_s));
        // Ten services are shown by default and radio is off. A further default service changes
        // this number.
        QCOMPARE(again.visibleServiceNames().size(), 9);
    }

    void aFailedWriteRevertsTheChoice()
    {
        HubRig rig;
        // The sync has to come before the settings file is broken, as it must succeed for the list
        // to have a known content.
        rig.sync({u"TIDAL"_s, u"QOBUZ"_s});
        rig.breakSettingsFile();
        const ResultValue<> answer
            = QCoro::waitFor(rig.bloc.blocToToggleVisibility(MusicService::qobuz, false));
        // The failure is told by an answer without data, and both the state and the list are back
        // to what they were before the toggle.
        QVERIFY(!answer.data);
        QVERIFY(rig.bloc.state().isVisible(MusicService::qobuz));
        QCOMPARE(rig.bloc.visibleServiceNames(), (QStringList{u"tidal"_s, u"qobuz"_s}));
    }

    void thePinnedTabsFollowWhatIsInstalled_data()
    {
        // "saved" and "pinned" are comma-separated keys; "changes" is how many tab events the sync
        // is expected to fire.
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QString>("pinned");
        QTest::addColumn<int>("changes");

        // Tidal was the one pinned tab. The result takes the menu's order, so music and qobuz come
        // before it, and SETTING adds no tab of its own.
        QTest::newRow("new services pinned in the menu's order")
            << u"tidal"_s << QStringList{u"MUSIC"_s, u"QOBUZ"_s, u"TIDAL"_s, u"SETTING"_s}
            << u"music,qobuz,tidal"_s << 1;
        QTest::newRow("the same list fires nothing")
            << u"music,tidal"_s << QStringList{u"MUSIC"_s, u"TIDAL"_s} << u"music,tidal"_s << 0;
        // Neither code can be pinned, so the new list would be empty; the saved one stays and no
        // event is fired.
        QTest::newRow("an empty result never overwrites")
            << u"music,tidal"_s << QStringList{u"ORVIA_HOME"_s, u"PODCAST"_s} << u"music,tidal"_s
            << 0;
        // TIDAL:0 is in the menu but disabled, so its tab goes while the other two keep their
        // order.
        QTest::newRow("disabled services leave")
            << u"music,tidal,qobuz"_s << QStringList{u"MUSIC"_s, u"TIDAL:0"_s, u"QOBUZ"_s}
            << u"music,qobuz"_s << 1;
    }

    void thePinnedTabsFollowWhatIsInstalled()
    {
        QFETCH(QString, saved);
        QFETCH(QStringList, menu);
        QFETCH(QString, pinned);
        QFETCH(int, changes);
        HubRig rig;
        // The layout is stored before the sync, because the sync compares the menu's tabs with
        // what it finds saved.
        QVERIFY(
            QCoro::waitFor(ShellLayoutStore(*rig.prefs).setBottomTabServices(saved.split(u','))));
        rig.sync(menu);
        QCOMPARE(ShellLayoutStore(*rig.prefs).bottomTabServices().join(u','), pinned);
        QCOMPARE(rig.tabChanges, changes);
    }

    // The menu an account sync request carries reaches the hub without a read of its own.
    void anAccountSyncsMenuIsApplied()
    {
        HubRig rig;
        // Publishing gives no answer to wait for, so the comparison below keeps the event loop
        // running until the list matches or its time runs out.
        rig.events.publish(HomeAccountSyncRequestedEvent{.prefetchedMenu
            = Json{{"menuArr", Json::array({Json{{"menu", "BUGS"}, {"status", 1}}})}}});
        QTRY_COMPARE(rig.bloc.visibleServiceNames(), (QStringList{u"bugs"_s}));
    }

    void servicesParseByNameOrCode_data()
    {
        // An empty "service" means the text must not parse. Both spellings are matched exactly: a
        // change of case or a leading blank is enough to fail.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("service");
        QTest::newRow("name") << u"ziruzIruz"_s << u"ziruzIruz"_s;
        QTest::newRow("code") << u"ZIRUZIRUZ"_s << u"ziruzIruz"_s;
        QTest::newRow("another case") << u"ziruziruz"_s << QString();
        QTest::newRow("padded") << u" TIDAL"_s << QString();
        // A code need not resemble the name it stands for, so the two cannot be derived from each
        // other by changing case.
        QTest::newRow("code of another") << u"DOVARUDE_VOZEZAV"_s << u"rerovovePremium"_s;
    }

    void servicesParseByNameOrCode()
    {
        QFETCH(QString, text);
        QFETCH(QString, service);
        const std::optional<MusicService> parsed = tryParseMusicService(text);
        QCOMPARE(parsed ? musicServiceName(*parsed) : QString(), service);
    }

    void videoServiceItemsAreKnownByTheirTags_data()
    {
        // Tags are compared more loosely than service names are parsed: blanks around them and
        // their case do not matter. One matching key is enough, so a playType can decide although
        // the type names another service.
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("video");
        QTest::newRow("padded type") << QByteArray(R"({"type":" youtube "})") << true;
        QTest::newRow("source") << QByteArray(R"({"source":"ORVIA_TUBE"})") << true;
        QTest::newRow("a later key")
            << QByteArray(R"({"type":"TIDAL","playType":"ziruzIruz"})") << true;
        QTest::newRow("another service")
            << QByteArray(R"({"source":"TIDAL","type":"ALBUM"})") << false;
        // A tag that is not text matches nothing and raises no error.
        QTest::newRow("a number") << QByteArray(R"({"playType":15})") << false;
        QTest::newRow("nothing") << QByteArray("{}") << false;
    }

    void videoServiceItemsAreKnownByTheirTags()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, video);
        ContentItem item;
        // Only the raw JSON is filled in, so the answer has to come from its tags. The result is
        // dereferenced unchecked, which requires each row to be valid JSON.
        item.raw = *parseJson(raw);
        QCOMPARE(isZiruzIruzContentItem(item), video);
    }
};

} // namespace orvia::test

using orvia::test::ServicesBlocTest;
ORVIA_TEST(ServicesBlocTest)
#include "services_bloc_test.moc"
