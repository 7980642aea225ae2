#include "accessibility_walk.h"
#include "failing_read_rows.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/radio/vuruz_irido_channel_list_model.h"
#include "section_alignment.h"
#include "test_registry.h"
#include "vuruz_irido_screen_rig.h"

#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_OrviaRadioPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using vuruz_irido_rig::ScreenRig;

// The VuruzIrido page drawn offscreen: its sections signed in and out, its tabs, the member's
// channels and the edit view.
class VuruzIridoScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Signed in, the member's sections show even empty and the my tab offers edit; signed
    // out they are gone, the my tab asks to sign in and no tab has actions.
    void theHomeTabFollowsTheMember_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QStringList>("sections");
        QTest::addRow("signed in")
            << true
            << QStringList{u"recommend"_s, u"recent"_s, u"favorite"_s, u"popular"_s, u"region"_s};
        QTest::addRow("signed out")
            << false << QStringList{u"recommend"_s, u"popular"_s, u"region"_s};
    }
    void theHomeTabFollowsTheMember()
    {
        QFETCH(bool, signedIn);
        ScreenRig s(signedIn);
        QVERIFY(s.r.started);
        QVERIFY2(s.open(), qPrintable(s.screen.errors));
        QTEST(s.sectionKeys(), "sections");
        QVERIFY(
            QTest::qWaitFor([&] { return s.shown(u"vuruzIridoSquareCard"_s); }, scaledMs(5000)));
        QCOMPARE(bool(s.shown(u"vuruzIridoSection_favorite"_s)), signedIn);
        if (signedIn) {
            // The empty favourite section says so under its header.
            QVERIFY(s.shown(u"vuruzIridoSection_favorite"_s)
                        ->findChild<QQuickItem *>(u"vuruzIridoSectionEmpty"_s)
                        ->isVisible());
        }
        s.screen.grab(signedIn ? u"home_signed_in"_s : u"home_signed_out"_s);

        s.controller()->chooseTab(2);
        QVERIFY(waitForFake([&] { return s.state().selectedTab == VuruzIridoTab::my; }));
        QmlScreenFixture::settle();
        QCOMPARE(bool(s.shown(u"vuruzIridoEditAction"_s)), signedIn);
        QVERIFY(!s.shown(u"vuruzIridoAddAction"_s));
        QCOMPARE(bool(s.shown(u"orviaLoginPrompt"_s)), !signedIn);
        if (!signedIn) {
            s.controller()->openLogin();
            QCOMPARE(s.loginsOpened, 1);
            QVERIFY(s.r.radio(u"/my/channel"_s).isEmpty());
        }
    }

    // Under the pointer a card shows its star and play button; the play repeats the card's own
    // tap, so the keyboard and a screen reader meet the card and the star, every one named.
    void aHoveredCardLeavesTheReaderNoUnnamedControl()
    {
        ScreenRig s;
        QVERIFY(s.r.started);
        QVERIFY2(s.open(), qPrintable(s.screen.errors));
        QVERIFY(waitForFake([&] { return s.shown(u"vuruzIridoSquareCard"_s) != nullptr; }));
        QmlScreenFixture::settle();
        QQuickItem *card = s.shown(u"vuruzIridoSquareCard"_s);
        const qreal side = card->width();
        QTest::mouseMove(&s.screen.window, card->mapToScene({side / 2, side / 2}).toPoint());
        QVERIFY(waitForFake([&] { return s.shown(u"vuruzIridoHoverPlay"_s) != nullptr; }));
        QQuickItem *play = s.shown(u"vuruzIridoHoverPlay"_s);
        QVERIFY(play->isVisible());
        QVERIFY(!keyboardControls(s.screen.window.contentItem()).contains(play));
        const QStringList gaps = unnamedInteractiveItems(s.screen.window.contentItem());
        QVERIFY2(gaps.isEmpty(), qPrintable(gaps.join(u'\n')));
    }

    // At the window's sizes the home sections' cards begin where their titles' words do, and
    // each row ends at least as far in from the page's right edge as the titles are from its left.
    void theCardsLineUpWithTheirTitles_data()
    {
        QTest::addColumn<QSize>("size");
        for (const UserWindowSize &size : UserWindowSizes)
            QTest::addRow("%s", size.name) << shellContentSize(size.window);
    }
    void theCardsLineUpWithTheirTitles()
    {
        QFETCH(QSize, size);
        ScreenRig s;
        QVERIFY(s.r.started);
        QVERIFY2(s.open(size), qPrintable(s.screen.errors));
        QVERIFY(waitForFake([&] { return s.shown(u"vuruzIridoSquareCard"_s) != nullptr; }));
        QmlScreenFixture::settle();
        QQuickItem *sections = s.shown(u"vuruzIridoSectionList"_s);
        QVERIFY(sections);
        s.screen.grab(u"home_%1x%2"_s.arg(size.width()).arg(size.height()));
        QStringList faults;
        for (const QString &part : {u"vuruzIridoSquareCard"_s, u"vuruzIridoWideCard"_s}) {
            if (!s.shown(part))
                continue;
            const QString fault = sectionEdgesFault(sectionEdgesOf(sections, part));
            if (!fault.isEmpty())
                faults.append(part + u": "_s + fault);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // A tab switch fetches once, and the spinner does not come back.
    void aTabSwitchFetchesOnceWithoutTheSpinner()
    {
        ScreenRig s;
        QVERIFY(s.r.started);
        QVERIFY2(s.open(), qPrintable(s.screen.errors));
        const int before = s.fetches();
        bool spun = false;
        QObject::connect(s.controller(), &VuruzIridoViewController::stateChanged,
            [&] { spun = spun || s.controller()->initialLoading(); });
        s.controller()->chooseTab(1);
        QVERIFY(waitForFake([&] { return s.fetches() == before + 1; }));
        QVERIFY(waitForFake([&] { return s.state().status == VuruzIridoStatus::loaded; }));
        QCOMPARE(s.fetches(), before + 1);
        QVERIFY(!spun);
        QCOMPARE(s.state().selectedTab, VuruzIridoTab::explore);
        QVERIFY(QTest::qWaitFor(
            [&] { return s.all(u"vuruzIridoExploreTile_country"_s).size() == 1; }, scaledMs(5000)));
        QCOMPARE(s.controller()->exploreTiles()->count(), 3);
        s.screen.grab(u"explore"_s);
        // The same tab again asks for nothing.
        s.controller()->chooseTab(1);
        QmlScreenFixture::settle();
        QCOMPARE(s.fetches(), before + 1);
    }

    // Favourite changes made elsewhere reload the page, except those made in the player; a
    // sign-in while the page is open reloads it too.
    void reloadsOnFavouritesAndSignIn()
    {
        ScreenRig s(false);
        QVERIFY(s.r.started);
        QVERIFY2(s.open(), qPrintable(s.screen.errors));
        const int before = s.fetches();
        s.r.events.publish(RadioFavoriteEvent{.channel = Json{{"source", "player"}}});
        s.r.events.publish(RadioFavoriteEvent{.channel = Json{{"source", "radio"}}});
        QVERIFY(waitForFake([&] { return s.fetches() == before + 1; }));
        QmlScreenFixture::settle();
        QCOMPARE(s.fetches(), before + 1);

        s.r.signedIn = true;
        s.identity.setMember(u"mina"_s);
        QVERIFY(waitForFake([&] { return s.r.radio(u"/my/channel"_s).size() == 1; }));
        QVERIFY(waitForFake([&] { return s.sectionKeys().contains(u"recent"_s); }));
    }

    // The edit view selects own channels, the delete asks first and a refused favourite
    // tells the user.
    void theEditViewSelectsAndDeletes()
    {
        ScreenRig s;
        QVERIFY(s.r.started);
        s.r.seedOwnChannels(4);
        s.r.cloud.radioChannels()[1]["imageUrl"] = "";
        QVERIFY2(s.open(), qPrintable(s.screen.errors));
        s.controller()->chooseTab(2);
        QVERIFY(waitForFake([&] { return s.all(u"pcVuruzIridoListTile"_s).size() == 4; }));
        s.screen.grab(u"my_tab"_s);
        s.click(s.shown(u"vuruzIridoEditAction"_s));
        QVERIFY(s.controller()->editing());
        QVERIFY(QTest::qWaitFor(
            [&] { return s.all(u"vuruzIridoListTile"_s).size() == 4; }, scaledMs(5000)));
        QVERIFY(!s.shown(u"vuruzIridoModifyAction"_s));
        s.click(s.all(u"vuruzIridoListTile"_s).value(0));
        s.click(s.all(u"vuruzIridoListTile"_s).value(2));
        QVERIFY(waitForFake([&] { return s.state().selectedIds.size() == 2; }));
        QmlScreenFixture::settle();
        QCOMPARE(s.all(u"vuruzIridoTileCheck"_s).size(), 2);
        s.screen.grab(u"my_edit_mode"_s);

        const auto deletes = [&] {
            QStringList ids;
            for (const TestHttpRequest &request : s.r.radio(u"/my/channel"_s)) {
                if (request.method == "DELETE")
                    ids.append(request.query.queryItemValue(u"ids"_s, QUrl::FullyDecoded));
            }
            return ids;
        };
        // Cancelled: nothing is sent.
        s.click(s.shown(u"vuruzIridoDeleteAction"_s));
        QCOMPARE(s.dialogs.openCount(), 1);
        s.dialogs.topDialog()->cancel();
        QmlScreenFixture::settle();
        QVERIFY(deletes().isEmpty());
        QVERIFY(s.controller()->editing());
        // Confirmed: one request with both ids, and the tabs come back.
        s.click(s.shown(u"vuruzIridoDeleteAction"_s));
        QCOMPARE(s.dialogs.openCount(), 1);
        s.dialogs.topDialog()->confirm();
        QVERIFY(waitForFake([&] { return !s.controller()->editing(); }));
        QCOMPARE(deletes(), QStringList{u"1000,1002"_s});
        QCOMPARE(s.state().myChannels.size(), 2);

        // A favourite the cloud refuses changes no star and says so.
        s.r.cloud.answerJson("POST", u"/radio/v2/my/favorite"_s, 200, Json{{"code", "500"}});
        const bool favourite = s.state().myChannels.at(0).isFavorite;
        s.controller()->blocToToggleMyFavorite(0);
        QVERIFY(waitForFake([&] { return s.toasts.message() == u"radio_favorite_failed"_s; }));
        QCOMPARE(s.state().myChannels.at(0).isFavorite, favourite);
    }

    // Own channels that the cloud does not answer say so on the my tab with a Retry, never as
    // "no channels", while the home shows its sections; the Retry then loads them. (A refused
    // connection fails the whole page, which says so itself.)
    void ownChannelsThatFailSaySoAndTheRetryLoadsThem_data()
    {
        QList<std::pair<const char *, ReadFailure>> failures = readFailures();
        failures.removeIf([](const auto &row) { return row.second == ReadFailure::refused; });
        addReadFailureRows(failures);
    }
    void ownChannelsThatFailSaySoAndTheRetryLoadsThem()
    {
        QFETCH(ReadFailure, failure);
        ScreenRig s;
        QVERIFY(s.r.started);
        s.r.seedOwnChannels(4);
        const QString own = u"/radio/v2/my/channel"_s;
        QVERIFY(failReads(s.r.cloud.server(), own, failure));
        QVERIFY2(s.screen.loadScreenPage(
                     s.screens.screenPages(), u"VuruzIridoScreen"_s, {}, {1280, 860}),
            qPrintable(s.screen.errors));
        // A cut answer is asked again after pauses on the fake clock.
        QVERIFY(waitForFakePassingPauses(s.r.clock,
            [&] { return s.controller() && s.state().status == VuruzIridoStatus::loaded; }));
        QVERIFY(s.state().myChannelsFailed);
        QVERIFY(!s.controller()->failed());
        // The tab change reads the page again. Its own-channel read must have failed before the
        // fake heals: a Retry made while that read is still out shares its answer (identical
        // reads in flight go out once). The genres are read after the own channels' answer.
        const qsizetype genreReads = s.r.radio(u"/genre"_s).size();
        s.controller()->chooseTab(2);
        QVERIFY(waitForFakePassingPauses(s.r.clock, [&] {
            return s.r.radio(u"/genre"_s).size() > genreReads
                && s.shown(u"vuruzIridoMyFailed"_s) != nullptr;
        }));
        QVERIFY(!s.shown(u"vuruzIridoMyEmpty"_s));
        QQuickItem *retry = s.shown(u"loadFailedRetry"_s);
        QVERIFY(retry);
        s.screen.grab(u"my_tab_failed"_s);

        QVERIFY(healReads(s.r.cloud.server(), failure));
        s.click(retry);
        QVERIFY(waitForFakePassingPauses(
            s.r.clock, [&] { return s.controller()->myChannels()->count() == 4; }));
        QVERIFY(waitForFake([&] { return s.all(u"pcVuruzIridoListTile"_s).size() == 4; }));
        QVERIFY(!s.shown(u"vuruzIridoMyFailed"_s));
    }

    // A later own page that fails ends the grid at the rows it has and says so once.
    void aLaterOwnPageThatFailsSaysSo()
    {
        ScreenRig s;
        QVERIFY(s.r.started);
        s.r.seedOwnChannels(45);
        QVERIFY2(s.open(), qPrintable(s.screen.errors));
        QCOMPARE(s.state().myChannels.size(), 30);
        QVERIFY(s.controller()->myChannelsHasMore());
        s.r.cloud.answerJson("GET", u"/radio/v2/my/channel"_s, 500, Json{{"error", "busy"}});
        s.controller()->blocToLoadMoreMyChannels();
        QVERIFY(waitForFake([&] { return s.toasts.message() == u"load_failed"_s; }));
        QCOMPARE(s.state().myChannels.size(), 30);
        QVERIFY(!s.controller()->myChannelsHasMore());
        QVERIFY(!s.controller()->myChannelsFailed());
    }
};

} // namespace orvia::test

using orvia::test::VuruzIridoScreenTest;
ORVIA_TEST(VuruzIridoScreenTest)

#include "vuruz_irido_screen_test.moc"
