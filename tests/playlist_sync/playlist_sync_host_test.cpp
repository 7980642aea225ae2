/*
 * Runs PlaylistSyncHost against fake cloud and streaming services, with the real dialog, toast and
 * event classes, and checks what reaches the user, the page and the rest of the app. A test
 * arranges a linked pair of playlists in HostRig, sets any trouble, and only then makes the host
 * and hands it the header, since setHeader() starts the check. It answers the dialogs in the order
 * they come up, waits with settled() and compares what the rig wrote down. The lists in the rig
 * are shared by all hosts made from it and are not cleared between them. Expected texts come from
 * the installed app catalogue, so the tests fix which text is shown and not its wording.
 */
#include "fake_sync_host_support.h"
#include "sync_rig.h"
#include "test_registry.h"

#include "core/event_controller.h"
#include "fakes/test_http_server.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/detail/sync/playlist_sync_host.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QCoreApplication>
#include <QTest>

#include <chrono>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace sync_rig;

namespace {
namespace ORVIA_UNIT {

// A host over the fakes with the app's real dialogs, toasts and event bus; what it does to the
// page, the router and the bus is written down.
struct HostRig : SyncRig
{
    // Hands the host's services references to the rig's own members, with `app` standing in for
    // sessions, member and exit alike. The observers capture `this`, so a rig has to stay at one
    // address for its whole life.
    HostRig()
        : hostServices{.services = {.cloud = services->orviaPlaylist,
                           .qobuz = services->qobuzContent,
                           .tidal = services->tidalContent,
                           .bugs = services->bugsContent},
            .clock = clock,
            .dialogs = dialogs,
            .toasts = toasts,
            .events = events,
            .sessions = app,
            .member = app,
            .exit = app}
    {
        // The member's id is cloudMemberId, which has to agree with the owner of the playlists the
        // rig adds: with another "ownerId" in the header the host stays silent, as the OtherOwner
        // row shows. Without a member token the signed-in user gets an empty one.
        app.signedIn = OrviaUser{.accessToken = memberToken.value_or(QString()),
            .email = u"mina@example.invalid"_s,
            .userName = u"Mina"_s,
            .orviaId = cloudMemberId,
            .profileImage = {}};
        // State changes without a message are left out, so a toast that goes away adds no entry.
        // Tests can then compare the whole list and catch a second toast as well as a missing one.
        QObject::connect(&toasts, &ToastBloc::stateChanged, &toasts, [this] {
            if (!toasts.message().isEmpty())
                toastsShown.append(toasts.message());
        });
        // Writes down the title on top after every change, so one dialog can be entered more than
        // once, for example when another above it closes. Tests therefore look for a title, for an
        // empty list or for an unchanged size, and never compare the exact list.
        QObject::connect(&dialogs, &DialogService::dialogsChanged, &dialogs, [this] {
            if (OrviaDialogRequest *top = dialogs.topDialog())
                dialogTitles.append(top->title());
        });
        // The subscriptions are kept in members so that they last as long as the rig, and both
        // count events for the whole rig, not for a single host.
        edited = events.subscribe<PlaylistEditedEvent>(
            [this](const PlaylistEditedEvent &event) { editedIds.append(event.playlistId); });
        homeRefreshed = events.subscribe<HomeMyPlaylistRefreshRequestedEvent>(
            [this](const HomeMyPlaylistRefreshRequestedEvent &) { ++homeRefreshes; });
    }

    // Each call gives a fresh host over the same services, which is how a test opens the page a
    // second time. The callbacks write into this rig, so the host must not outlive it; tests
    // declare the rig first and the host is then destroyed first.
    std::unique_ptr<PlaylistSyncHost> makeHost()
    {
        return std::make_unique<PlaylistSyncHost>(hostServices,
            PlaylistSyncHost::Page{
                .patchHeader = [this](DetailHeaderPatched patch) { patches.append(patch); },
                .reload = [this] { ++reloads; }});
    }

    // The open dialog of `kind` once it is up; null when none comes.
    OrviaDialogRequest *dialogOf(OrviaDialogRequest::Kind kind)
    {
        // Waits for the kind and not just for any dialog, because a picker is followed by a
        // standard dialog and a busy one may come up later. The null test comes first, since no
        // dialog may be open yet.
        const bool up
            = waitUntil([&] { return dialogs.topDialog() && dialogs.topDialog()->kind() == kind; },
                scaledBudget(20s));
        return up ? dialogs.topDialog() : nullptr;
    }
    // Waits until the host no longer runs and then lets pending events through, so that the
    // recorded lists are complete before a test compares them. False means that the host was still
    // running when the time was up; tests wrap the call in QVERIFY to stop there.
    [[nodiscard]] bool settled(const PlaylistSyncHost &host)
    {
        const bool ended = waitUntil([&] { return !host.state().running; }, scaledBudget(30s));
        // The toasts and the bus deliver from the event loop.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        return ended;
    }

    // A Tidal playlist of 3 tracks newer than its cloud playlist of 2.
    ContentItem tidalMismatch()
    {
        // The stamps "T2" and "T1" make the mismatch, not the counts. The cloud holds tracks "1"
        // and "2", while the fake numbers Tidal's own items differently, so the items found after
        // a copy tell which side they came from.
        addTidalPlaylist(u"tl-1"_s, 3, u"T2"_s);
        return addCloudPlaylist(u"TIDAL"_s, u"tl-1"_s, u"T1"_s, cloudTracks(u"TIDAL"_s, 1, 2));
    }

    // The order of these members matters: they are constructed from top to bottom, and
    // hostServices is built from dialogs, toasts, events and app. Moving it above them would hand
    // the host objects that do not exist yet. The subscriptions come last, so they are released
    // before the event bus.
    DialogService dialogs;
    ToastBloc toasts{clock};
    EventController events;
    FakeSyncHostSupport app{*this};
    PlaylistSyncHostServices hostServices;
    // The header changes the host sent to the page, in order; a field left unset in a patch means
    // that the page keeps its value.
    QList<DetailHeaderPatched> patches;
    int reloads = 0;
    int homeRefreshes = 0;
    QStringList toastsShown;
    QStringList dialogTitles;
    QStringList editedIds;
    EventSubscription edited;
    EventSubscription homeRefreshed;
};

// qtTrId() gives back the id itself when no translation is installed, so initTestCase() must have
// run. Qt Test calls it before the _data functions, which is why those can put catalogue texts
// into their rows.
QString catalogueText(const char *key)
{
    return qtTrId(key);
}

// What the user answers when the service no longer has the playlist. The rows carry the values as
// int and the test casts them back.
enum class Gone { CancelDelete, Delete, Recreate };
// Reasons why the service's side cannot be read although the playlist was put there. None of them
// may be taken for a playlist that is gone, because that would offer to delete the cloud one.
enum class Unreadable { TidalFailing, TidalSignedOut, BugsWithoutStreamer };
// Reasons for the host to ask nothing. OtherOwner, NoMember and NotOrvia are settled before the
// sync mode is read; SyncOff and SyncUnreadable are the outcome of reading it.
enum class Silent { OtherOwner, NoMember, SyncOff, SyncUnreadable, NotOrvia };

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The sync host over the fakes: what it asks, what it runs and what it tells the page and the
// app.
class PlaylistSyncHostTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The locale is fixed so that the texts do not depend on the machine the tests run on.
        m_translator = installAppTranslations(nullptr, AppLocale{u"en"_s, u"US"_s});
    }
    void cleanupTestCase() { QCoreApplication::removeTranslator(m_translator); }

    // The number is the index of the picker's option: 0 copies from the service to the cloud, 1
    // the other way.
    void aMismatchCopiesTheChosenSide_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addRow("the service playlist over the cloud one") << 0;
        QTest::addRow("the cloud playlist over the service one") << 1;
    }
    // Follows one copy through both dialogs to its end, then checks every outlet at once: dialogs,
    // page reload, toast, both events, header patch and the stored tracks.
    void aMismatchCopiesTheChosenSide()
    {
        QFETCH(int, choice);
        HostRig r;
        QVERIFY(r.started);
        const ContentItem header = r.tidalMismatch();
        const auto host = r.makeHost();
        host->setHeader(header);

        OrviaDialogRequest *ask = r.dialogOf(OrviaDialogRequest::Kind::Picker);
        QVERIFY(ask);
        QCOMPARE(ask->title(), catalogueText("tidal_setting_sync"));
        QCOMPARE(ask->message(), catalogueText("sync_check_comment").arg(u"TIDAL"_s));
        // Each label names the source first and the target second, with their counts: Tidal has 3
        // tracks and the cloud 2, so option 0 reads "TIDAL(3) -> Orvia(2)".
        QCOMPARE(ask->optionLabels(),
            (QStringList{u"TIDAL(3) -> Orvia(2)"_s, u"Orvia(2) -> TIDAL(3)"_s}));
        // The first option is preselected, so a test that confirms without selecting copies the
        // service's playlist into the cloud. The tests below rely on it.
        QCOMPARE(ask->selectedIndex(), 0);
        // `done` is already set while the picker waits: it tells that the check was made, not that
        // a copy has ended.
        QVERIFY(host->state().done);
        ask->select(choice);
        ask->confirm();

        OrviaDialogRequest *sure = r.dialogOf(OrviaDialogRequest::Kind::Standard);
        QVERIFY(sure);
        // The first argument is the side that gets overwritten and the second the one copied from,
        // so for choice 0 the text is filled with Orvia and then TIDAL.
        QCOMPARE(sure->message(),
            choice == 0 ? catalogueText("sync_check_comment_2").arg(u"Orvia"_s, u"TIDAL"_s)
                        : catalogueText("sync_check_comment_2").arg(u"TIDAL"_s, u"Orvia"_s));
        sure->confirm();
        QVERIFY(r.settled(*host));

        // The busy dialog is gone by now, so its title is looked up in the record, and the open
        // count then shows that it was closed.
        QVERIFY(r.dialogTitles.contains(catalogueText("sync_ing")));
        QCOMPARE(r.dialogs.openCount(), 0);
        QCOMPARE(r.reloads, 1);
        QCOMPARE(r.toastsShown, QStringList{catalogueText("sync_success")});
        QCOMPARE(r.editedIds, QStringList{header.id});
        QCOMPARE(r.homeRefreshes, 1);
        QCOMPARE(r.patches.size(), 1);
        // A copy into the cloud changes what the page shows, so the patch carries stamp, key,
        // count and title. In the other direction the cloud's tracks stay as they are and only the
        // time changes.
        if (choice == 0) {
            QCOMPARE(r.patches.first(),
                (DetailHeaderPatched{.lastUpdate = u"T2"_s,
                    .clientKey = u"tl-1"_s,
                    .trackCount = 3,
                    .title = u"Road trip"_s}));
            QCOMPARE((*r.cloudRecord(header))["tracks"].size(), size_t(3));
        } else {
            // Tidal gives the playlist a new time when it is edited, so the expected value is read
            // back from the fake. Patching this very time keeps the page in step with the service.
            const QString fresh = memberText(r.tidal.playlists()[u"tl-1"_s], "lastUpdated");
            QCOMPARE(r.patches.first(), DetailHeaderPatched{.lastUpdate = fresh});
            QCOMPARE(r.tidalItems(u"tl-1"_s), (QStringList{u"1"_s, u"2"_s}));
        }
    }

    void cancellingAsksNoMoreForThisPlaylist_data()
    {
        QTest::addColumn<bool>("atChoice");
        QTest::addRow("the choice cancelled") << true;
        QTest::addRow("the confirmation cancelled") << false;
    }
    // Cancelling either dialog must leave both sides untouched, and the host must remember it: the
    // same header set again opens nothing.
    void cancellingAsksNoMoreForThisPlaylist()
    {
        QFETCH(bool, atChoice);
        HostRig r;
        QVERIFY(r.started);
        const ContentItem header = r.tidalMismatch();
        const auto host = r.makeHost();
        host->setHeader(header);
        OrviaDialogRequest *ask = r.dialogOf(OrviaDialogRequest::Kind::Picker);
        QVERIFY(ask);
        if (atChoice) {
            ask->cancel();
        } else {
            ask->confirm();
            OrviaDialogRequest *sure = r.dialogOf(OrviaDialogRequest::Kind::Standard);
            QVERIFY(sure);
            sure->cancel();
        }
        QVERIFY(r.settled(*host));
        // The titles shown so far are counted because the picker is already among them; an equal
        // size after the second setHeader() means that no dialog came up.
        const qsizetype asked = r.dialogTitles.size();
        host->setHeader(header);
        QVERIFY(r.settled(*host));
        QCOMPARE(r.dialogTitles.size(), asked);
        QVERIFY(host->state().done);
        QVERIFY(r.patches.isEmpty());
        QCOMPARE(r.reloads, 0);
        QVERIFY(r.toastsShown.isEmpty());
        // Tidal still has its 3 tracks and the cloud got no bulk replacement, so neither direction
        // was started.
        QCOMPARE(r.tidalItems(u"tl-1"_s).size(), 3);
        QCOMPARE(r.cloud.requestsTo(u"/v1/member/playlist/replace/bulk"_s).size(), 0);
    }

    void aGonePlaylistOffersToMakeItAgainOrToDelete_data()
    {
        QTest::addColumn<int>("action");
        QTest::addRow("delete, then not sure") << int(Gone::CancelDelete);
        QTest::addRow("delete, and sure") << int(Gone::Delete);
        QTest::addRow("make it again") << int(Gone::Recreate);
    }
    // The picker here has another message and other options than the one for a mismatch: index 0
    // makes the playlist again on the service, index 1 deletes the cloud playlist.
    void aGonePlaylistOffersToMakeItAgainOrToDelete()
    {
        QFETCH(int, action);
        HostRig r;
        QVERIFY(r.started);
        // No Tidal playlist is added under "tl-gone", so the fake does not know the key and the
        // check finds the playlist gone.
        const ContentItem header
            = r.addCloudPlaylist(u"TIDAL"_s, u"tl-gone"_s, u"T1"_s, cloudTracks(u"TIDAL"_s, 1, 2));
        const auto host = r.makeHost();
        host->setHeader(header);
        OrviaDialogRequest *ask = r.dialogOf(OrviaDialogRequest::Kind::Picker);
        QVERIFY(ask);
        QCOMPARE(ask->message(), catalogueText("sync_check_content").arg(u"TIDAL"_s));
        QCOMPARE(ask->optionLabels(),
            (QStringList{catalogueText("app_playlist_copy").arg(u"TIDAL"_s),
                catalogueText("orvia_playlist_delete")}));
        // Making it again is preselected and runs without a further question. Deleting has to be
        // selected and opens a second dialog first.
        if (Gone(action) == Gone::Recreate) {
            ask->confirm();
        } else {
            ask->select(1);
            ask->confirm();
            OrviaDialogRequest *sure = r.dialogOf(OrviaDialogRequest::Kind::Standard);
            QVERIFY(sure);
            QCOMPARE(sure->message(), catalogueText("orvia_playlist_delete_confirm"));
            if (Gone(action) == Gone::Delete)
                sure->confirm();
            else
                sure->cancel();
        }
        QVERIFY(r.settled(*host));
        QCOMPARE(r.dialogs.openCount(), 0);
        switch (Gone(action)) {
        case Gone::CancelDelete:
            QVERIFY(r.cloudRecord(header));
            QVERIFY(r.toastsShown.isEmpty());
            QCOMPARE(r.app.leaves, 0);
            break;
        // After the deletion the page has nothing left to show, so the host leaves it once and
        // does not reload.
        case Gone::Delete:
            QVERIFY(!r.cloudRecord(header));
            QCOMPARE(r.toastsShown, QStringList{catalogueText("delete_playlist_success")});
            QCOMPARE(r.app.leaves, 1);
            QCOMPARE(r.reloads, 0);
            break;
        // The service picks the key of the new playlist, so it is read from the cloud record,
        // which must already be linked to it. The patched time must be the new playlist's own.
        case Gone::Recreate: {
            const QString key = memberText(*r.cloudRecord(header), "clientKey");
            QCOMPARE(r.tidalItems(key), (QStringList{u"1"_s, u"2"_s}));
            QCOMPARE(r.patches.size(), 1);
            QCOMPARE(r.patches.first().lastUpdate,
                std::optional(memberText(r.tidal.playlists()[key], "lastUpdated")));
            QCOMPARE(r.reloads, 1);
            QCOMPARE(r.toastsShown, QStringList{catalogueText("sync_success")});
            QCOMPARE(r.app.leaves, 0);
            break;
        }
        }
    }

    void aPlaylistThatCannotBeReadOffersNothing_data()
    {
        QTest::addColumn<int>("trouble");
        QTest::addColumn<QString>("toast");
        QTest::addRow("Tidal failing")
            << int(Unreadable::TidalFailing) << catalogueText("sync_check_fail").arg(u"TIDAL"_s);
        QTest::addRow("Tidal signed out")
            << int(Unreadable::TidalSignedOut)
            << catalogueText("service_account_status_error").arg(u"TIDAL"_s);
        QTest::addRow("Bugs without a streamer, the member signed in")
            << int(Unreadable::BugsWithoutStreamer)
            << catalogueText("service_account_status_error").arg(u"Bugs"_s);
    }
    // The host answers trouble with one toast and no dialog, and keeps the cloud playlist. A
    // failed read and a missing sign-in have different texts.
    void aPlaylistThatCannotBeReadOffersNothing()
    {
        QFETCH(int, trouble);
        QFETCH(QString, toast);
        HostRig r;
        QVERIFY(r.started);
        ContentItem header;
        switch (Unreadable(trouble)) {
        case Unreadable::TidalFailing:
            header = r.tidalMismatch();
            // The playlist does exist on the fake; the 502 set for its path stands for a service
            // that is down, as opposed to one that answers that it has no such playlist.
            r.tidal.host().answerJson("GET", u"/v1/playlists/tl-1"_s, 502, Json{{"status", 502}});
            break;
        case Unreadable::TidalSignedOut:
            header = r.tidalMismatch();
            r.tidalUser.reset();
            break;
        case Unreadable::BugsWithoutStreamer:
            r.addBugsPlaylist(77, {1}, u"B2"_s);
            header = r.addCloudPlaylist(u"BUGS"_s, u"77"_s, u"B1"_s, cloudTracks(u"BUGS"_s, 1, 1));
            // The streamer's token goes while the member stays signed in. The host must not fall
            // back to the member's token, so Bugs gets no request at all.
            r.app.streamerToken.reset();
            break;
        }
        const auto host = r.makeHost();
        host->setHeader(header);
        QVERIFY(r.settled(*host));
        QVERIFY(r.dialogTitles.isEmpty());
        QCOMPARE(r.toastsShown, QStringList{toast});
        // A check that failed still counts as made, unlike one that was never allowed to start.
        QVERIFY(host->state().done);
        if (Unreadable(trouble) == Unreadable::BugsWithoutStreamer)
            QVERIFY(r.bugs.requests().isEmpty());
        QVERIFY(r.cloudRecord(header));
    }

    void theBugsDeviceIdComesFromTheStreamerOnly_data()
    {
        // A null text stands for no streamer.
        QTest::addColumn<QString>("streamer");
        QTest::addColumn<QString>("deviceId");
        QTest::addRow("no streamer") << QString() << QString();
        // The last 4 characters of the token are cut off: "device-key1234" has 14 and leaves
        // "device-key", while "abcd" leaves nothing.
        QTest::addRow("a token of 4 characters") << u"abcd"_s << QString();
        QTest::addRow("a longer token") << u"device-key1234"_s << u"device-key"_s;
    }
    void theBugsDeviceIdComesFromTheStreamerOnly()
    {
        QFETCH(QString, streamer);
        QFETCH(QString, deviceId);
        // The test is isNull() and not isEmpty(), so that an empty token could be told from no
        // streamer at all.
        const std::optional<QString> token
            = streamer.isNull() ? std::nullopt : std::optional(streamer);
        QCOMPARE(PlaylistSyncHost::bugsDeviceId(token), deviceId);
    }

    // Both stamps are "B1", so the check ends in sync and silently, and what is left to look at
    // are the requests themselves: the key they carry and the member token they must not carry.
    void aBugsCheckAsksWithTheStreamersKey()
    {
        HostRig r;
        QVERIFY(r.started);
        r.addBugsPlaylist(77, {1, 2}, u"B1"_s);
        const ContentItem header
            = r.addCloudPlaylist(u"BUGS"_s, u"77"_s, u"B1"_s, cloudTracks(u"BUGS"_s, 1, 2));
        const auto host = r.makeHost();
        host->setHeader(header);
        QVERIFY(r.settled(*host));
        // The loop below would pass on an empty list, so at least one request is required first.
        QVERIFY(!r.bugs.requests().isEmpty());
        for (const TestHttpRequest &request : r.bugs.requests()) {
            QCOMPARE(request.query.queryItemValue(u"device_id"_s), u"device-key"_s);
            QVERIFY(!request.header("Authorization").contains(r.memberToken->toUtf8()));
        }
        QVERIFY(r.dialogTitles.isEmpty());
        QVERIFY(r.toastsShown.isEmpty());
    }

    void someonesElsePlaylistOrTheSyncOffAsksNothing_data()
    {
        QTest::addColumn<int>("why");
        QTest::addColumn<bool>("syncRead");
        QTest::addRow("another member's playlist") << int(Silent::OtherOwner) << false;
        QTest::addRow("nobody signed in") << int(Silent::NoMember) << false;
        QTest::addRow("a playlist the cloud does not keep") << int(Silent::NotOrvia) << false;
        QTest::addRow("the sync mode off") << int(Silent::SyncOff) << true;
        QTest::addRow("the sync mode unreadable") << int(Silent::SyncUnreadable) << true;
    }
    // Starts from a real mismatch, so the silence must come from the reason under test and not
    // from playlists that agree.
    void someonesElsePlaylistOrTheSyncOffAsksNothing()
    {
        QFETCH(int, why);
        QFETCH(bool, syncRead);
        HostRig r;
        QVERIFY(r.started);
        ContentItem header = r.tidalMismatch();
        switch (Silent(why)) {
        case Silent::OtherOwner:
            header.raw["ownerId"] = "somebody-else";
            break;
        case Silent::NoMember:
            r.app.signedIn.reset();
            break;
        case Silent::NotOrvia:
            header.raw["isOrvia"] = false;
            break;
        case Silent::SyncOff:
            r.syncOn = false;
            break;
        case Silent::SyncUnreadable:
            r.syncFails = true;
            break;
        }
        // Taken after the arrangement and before the host exists, so that requests from setting up
        // the rig do not count.
        const qsizetype tidalBefore = r.tidal.requests().size();
        const auto host = r.makeHost();
        host->setHeader(header);
        QVERIFY(r.settled(*host));
        // The sync mode is read once, and only when owner, member and playlist kind allow a sync
        // at all.
        QCOMPARE(r.app.syncReads, syncRead ? 1 : 0);
        QCOMPARE(r.tidal.requests().size(), tidalBefore);
        QVERIFY(r.cloud.requests().isEmpty());
        QVERIFY(r.dialogTitles.isEmpty());
        // `done` stays false here, as no check took place.
        QVERIFY(!host->state().done);

        // Switched on, the same page checks when it is opened again.
        r.syncOn = true;
        r.syncFails = false;
        // The other rows stop at their own reason or end here; this one goes on with a second
        // host, because the first has already settled with the mode off. The picker shows that the
        // mode is read afresh for a new page.
        if (Silent(why) == Silent::SyncOff) {
            const auto again = r.makeHost();
            again->setHeader(header);
            OrviaDialogRequest *ask = r.dialogOf(OrviaDialogRequest::Kind::Picker);
            QVERIFY(ask);
            ask->cancel();
            QVERIFY(r.settled(*again));
        }
    }

    // Being in sync is decided by the time alone: both stamps are "T1" although Tidal has 3 tracks
    // and the cloud 12. The count in the header is compared with the cloud's, and the patch holds
    // just that one field.
    void aStaleCloudCountIsPatchedAlsoWhenInSync()
    {
        HostRig r;
        QVERIFY(r.started);
        r.addTidalPlaylist(u"tl-1"_s, 3, u"T1"_s);
        ContentItem header
            = r.addCloudPlaylist(u"TIDAL"_s, u"tl-1"_s, u"T1"_s, cloudTracks(u"TIDAL"_s, 1, 12));
        // Changes the page's copy of the header; the fake cloud still keeps 12 tracks, so 10 is
        // the stale number the host has to correct.
        header.raw["trackCount"] = 10;
        const auto host = r.makeHost();
        host->setHeader(header);
        QVERIFY(r.settled(*host));
        QCOMPARE(r.patches, QList<DetailHeaderPatched>{DetailHeaderPatched{.trackCount = 12}});
        QVERIFY(r.dialogTitles.isEmpty());
        QVERIFY(host->state().done);
    }

    void aFailedCopySaysSoAndLeavesThePage_data()
    {
        QTest::addColumn<bool>("tooLong");
        QTest::addColumn<QString>("toast");
        QTest::addRow("Tidal refuses the edit") << false << catalogueText("sync_fail");
        QTest::addRow("more tracks than Tidal takes")
            << true << catalogueText("sync_playlist_too_long");
    }
    // Both failures come after the two dialogs, during the copy to Tidal. They end in their own
    // toast and leave page, cloud time and event bus alone.
    void aFailedCopySaysSoAndLeavesThePage()
    {
        QFETCH(bool, tooLong);
        QFETCH(QString, toast);
        HostRig r;
        QVERIFY(r.started);
        r.addTidalPlaylist(u"tl-1"_s, 3, u"T2"_s);
        // One track above TidalMaxIds is the shortest playlist that is refused for its length. The
        // other row has 2 tracks and fails because Tidal refuses the edit.
        const int count = tooLong ? PlaylistSyncService::TidalMaxIds + 1 : 2;
        const ContentItem header
            = r.addCloudPlaylist(u"TIDAL"_s, u"tl-1"_s, u"T1"_s, cloudTracks(u"TIDAL"_s, 1, count));
        if (!tooLong)
            r.tidal.refuseEdits(u"tl-1"_s, 500, Json{{"userMessage", "down"}});
        const auto host = r.makeHost();
        host->setHeader(header);
        OrviaDialogRequest *ask = r.dialogOf(OrviaDialogRequest::Kind::Picker);
        QVERIFY(ask);
        ask->select(1);
        ask->confirm();
        OrviaDialogRequest *sure = r.dialogOf(OrviaDialogRequest::Kind::Standard);
        QVERIFY(sure);
        sure->confirm();
        QVERIFY(r.settled(*host));
        QCOMPARE(r.toastsShown, QStringList{toast});
        QCOMPARE(r.dialogs.openCount(), 0);
        QVERIFY(r.patches.isEmpty());
        QCOMPARE(r.reloads, 0);
        QVERIFY(r.editedIds.isEmpty());
        // The cloud keeps "T1" against Tidal's "T2", so the next opening of the page finds the
        // mismatch again and can offer the copy once more.
        QVERIFY((*r.cloudRecord(header))["lastUpdateDateTime"] == Json("T1"));
        QVERIFY(host->state().done);
    }

    // Destroying the host must not abort a copy under way, but from then on nothing may reach the
    // page, the toasts or the bus through it.
    void aHostClosedDuringTheCopyStaysSilent()
    {
        HostRig r;
        QVERIFY(r.started);
        const ContentItem header = r.tidalMismatch();
        auto host = r.makeHost();
        host->setHeader(header);
        OrviaDialogRequest *ask = r.dialogOf(OrviaDialogRequest::Kind::Picker);
        QVERIFY(ask);
        // Confirms the preselected option, the copy from Tidal into the cloud, which is why 3
        // tracks are expected there in the end.
        ask->confirm();
        OrviaDialogRequest *sure = r.dialogOf(OrviaDialogRequest::Kind::Standard);
        QVERIFY(sure);
        sure->confirm();
        // The busy dialog shows that the copy has begun; resetting the host earlier would test a
        // host closed before its copy.
        QVERIFY(waitUntil(
            [&] { return r.dialogTitles.contains(catalogueText("sync_ing")); }, scaledBudget(5s)));
        host.reset();
        // The copy itself finishes; its busy dialog goes, and nothing else follows.
        QVERIFY(waitUntil([&] { return r.dialogs.openCount() == 0; }, scaledBudget(30s)));
        // Tidal's 3 tracks in place of the cloud's 2 prove that the copy ran to its end without
        // the host.
        QVERIFY(waitUntil(
            [&] { return (*r.cloudRecord(header))["tracks"].size() == 3; }, scaledBudget(5s)));
        QVERIFY(r.patches.isEmpty());
        QCOMPARE(r.reloads, 0);
        QVERIFY(r.toastsShown.isEmpty());
        QVERIFY(r.editedIds.isEmpty());
    }

private:
    // Kept from initTestCase() to cleanupTestCase(), where it is taken off the application so that
    // later test classes do not inherit it.
    AppTranslator *m_translator = nullptr;
};

ORVIA_TEST(PlaylistSyncHostTest)

} // namespace orvia::test

#include "playlist_sync_host_test.moc"
