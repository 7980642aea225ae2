/*
 * Drives the real radio page in a window against a fake streamer and a fake cloud, by clicks and
 * controller calls. ScreenRig builds the page and its services; a test puts its data or failures
 * into the fakes, loads the page, acts on it, and waits for the result in the controller, the
 * drawn items or the fakes. Much of the work is asynchronous, so results are waited for before
 * they are compared. Items are found by object name, so renaming one in QML breaks the tests that
 * look for it.
 */
#include "orvia_one/features/radio/bloc/radio_add_channel_form.h"
#include "orvia_one/features/radio/bloc/radio_list_models.h"
#include "radio_screen_rig.h"
#include "test_registry.h"

#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The QML modules are linked in statically, so their plugins have to be named here, at global
// scope. Without that the linker may leave them out and the page's imports would fail when it
// loads.
Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_RadioPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using radio_rig::ScreenRig;

// Tests make their own ScreenRig, so nothing is carried from one to the next. What the first load
// is meant to find has to be in the fakes before the page is opened. The tabs go by number: 0 for
// favourites, 1 for the country's channels, 2 for the user's own.
class RadioScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The chip opens the popover of every country; a new choice confirmed loads its channels
    // and is stored on the streamer, the same choice confirmed changes nothing.
    void theCountryPopoverChangesTheCountry()
    {
        ScreenRig s;
        QVERIFY(s.r.started);
        QVERIFY2(s.open(), qPrintable(s.screen.errors));
        // Without favourites the page starts on the country tab; theFavouritesList() shows the
        // other case.
        QCOMPARE(s.controller()->currentTab(), 1);
        QVERIFY(QTest::qWaitFor(
            [&] { return s.all(u"radioCountryChip"_s).size() == 1; }, scaledMs(5000)));
        QCOMPARE(s.all(u"radioCardGrid"_s).size(), 1);
        // The chip is a wrapper, so the click goes to the button inside it.
        s.click(s.shown(u"radioCountryChip"_s)->findChild<QQuickItem *>(u"filterButton"_s));
        QVERIFY(s.controller()->popoverOpen());
        // The popover's cells are made as it shows.
        QVERIFY(QTest::qWaitFor(
            [&] { return s.all(u"radioCountryCell"_s).size() == 6; }, scaledMs(5000)));
        // The panel must keep 16 from the right and bottom edges of the 1200 x 800 page, so it
        // ends at 1184 and 784 at most.
        const QRectF panel = s.controller()->popoverRect();
        QVERIFY(panel.right() <= 1200 - 16 && panel.bottom() <= 800 - 16);
        s.screen.grab(u"country_popover"_s);

        s.click(s.shown(u"radioCountryConfirm"_s));
        QVERIFY(!s.controller()->popoverOpen());
        // Gives a request that was wrongly sent the time to arrive; without it the check for none
        // could pass too early.
        QmlScreenFixture::settle();
        QVERIFY(s.r.streamer.requestsTo(u"/set.radio.user.channels.item"_s).isEmpty());

        s.click(s.shown(u"radioCountryChip"_s)->findChild<QQuickItem *>(u"filterButton"_s));
        QVERIFY(QTest::qWaitFor(
            [&] { return s.all(u"radioCountryCell"_s).size() == 6; }, scaledMs(5000)));
        // A click on a cell is just a pending choice. The country changes, and the streamer hears
        // of it, once the choice is confirmed.
        s.click(s.all(u"radioCountryCell"_s).value(1));
        s.click(s.shown(u"radioCountryConfirm"_s));
        // The name alone isn't enough to wait for: the channels are counted next, so their loading
        // has to be over too.
        QVERIFY(waitForFake([&] {
            return s.controller()->countryName() == u"Japan"_s && !s.controller()->countryLoading();
        }));
        QCOMPARE(s.controller()->countryChannels()->count(), 4);
        QCOMPARE(s.r.list().countryId, u"JP"_s);

        // A tap beside the panel closes it with no change.
        s.click(s.shown(u"radioCountryChip"_s)->findChild<QQuickItem *>(u"filterButton"_s));
        QVERIFY(QTest::qWaitFor(
            [&] { return s.all(u"radioCountryCell"_s).size() == 6; }, scaledMs(5000)));
        // Another country is chosen but not confirmed, so closing the popover has to drop it and
        // leave JP selected.
        s.click(s.all(u"radioCountryCell"_s).value(3));
        // (1190, 790) lies beyond the 1184 and 784 the panel can reach, so this point is outside
        // it wherever it opened.
        QTest::mouseClick(&s.screen.window, Qt::LeftButton, {}, QPoint(1190, 790));
        QmlScreenFixture::settle();
        QVERIFY(!s.controller()->popoverOpen());
        QCOMPARE(s.state().selectedCountryId, u"JP"_s);
    }

    // A country's grid scrolled to its end and back shows the channels where they stand with
    // the cards it made first: a card that scrolls out is given to one that scrolls in, and
    // shows that one's name. (Made afresh, every card a fling passed waited for the script
    // engine's collector: 3,000 channels grew the page by some 180 MB.)
    void aLongCountryGridGivesItsCardsToTheChannelsScrolledTo()
    {
        ScreenRig s;
        QVERIFY(s.r.started);
        // Far more channels than fit in the window at once, so that the first cards must scroll
        // out before the last channel shows.
        constexpr int Channels = 300;
        Json channels = Json::array();
        // Numbers are padded to three digits, "Channel 000" to "Channel 299", so the first and
        // last names are known exactly.
        for (int i = 0; i < Channels; ++i) {
            channels.push_back(FakeRadioList::channel(u"KR-%1"_s.arg(i),
                u"Channel %1"_s.arg(i, 3, 10, QLatin1Char('0')), u"https://s.invalid/%1"_s.arg(i)));
        }
        s.r.cloud.radioCountryChannels()["KR"] = std::move(channels);
        QVERIFY2(s.open(), qPrintable(s.screen.errors));
        QQuickItem *grid = nullptr;
        // The grid pointer is set inside the wait, and the count shows that the fake's channels
        // have arrived. The lambdas below use the grid without checking it again.
        QVERIFY(QTest::qWaitFor(
            [&] {
                grid = s.shown(u"radioCardGrid"_s);
                return grid && grid->property("count").toInt() == Channels;
            },
            scaledMs(5000)));
        // The cards in the grid's view (a card kept for later stays where it was, out of it).
        const auto inView = [&grid](QQuickItem *card) {
            // Both rectangles are taken in scene coordinates, as the card and the grid have
            // different parents and their own coordinates can't be compared.
            const QRectF view = grid->mapRectToScene(QRectF(0, 0, grid->width(), grid->height()));
            return view.intersects(
                card->mapRectToScene(QRectF(0, 0, card->width(), card->height())));
        };
        const auto names = [&] {
            QStringList shown;
            // all() leaves out invisible items, but a card kept for later can still be visible
            // outside the view, so the position is tested as well.
            for (QQuickItem *name : s.all(u"radioCardName"_s)) {
                if (inView(name))
                    shown.append(name->property("text").toString());
            }
            return shown;
        };
        const auto scrollTo = [&](qreal y) {
            // Setting the position doesn't yet move the cards. The events are handled and a frame
            // is drawn so that the layout has caught up before anything is read.
            grid->setProperty("contentY", y);
            QmlScreenFixture::settle();
            (void)s.screen.window.grabWindow();
        };
        scrollTo(0);
        // QPointer turns null when its item is destroyed. A grid that threw its cards away would
        // leave nulls here, not dangling pointers.
        QList<QPointer<QQuickItem>> firstCards;
        for (QQuickItem *name : s.all(u"radioCardName"_s)) {
            if (inView(name))
                firstCards.append(name);
        }
        QVERIFY(!firstCards.isEmpty());
        QVERIFY(names().contains(u"Channel 000"_s));

        // The content's height less the grid's own is the last position, where the final row meets
        // the lower edge.
        scrollTo(grid->property("contentHeight").toReal() - grid->height());
        QmlScreenFixture::settle();
        const QStringList atEnd = names();
        QVERIFY2(atEnd.contains(u"Channel 299"_s), qPrintable(atEnd.join(u", ")));
        QVERIFY(!atEnd.contains(u"Channel 000"_s));
        // Counts first-screen cards that still exist and are in view at the end. One is enough to
        // show reuse; asking for all would tie the test to how many cards the grid keeps.
        const auto reused = std::count_if(firstCards.cbegin(), firstCards.cend(),
            [&](const QPointer<QQuickItem> &card) { return card && inView(card); });
        QVERIFY2(reused > 0, "no card of the first screen shows a channel at the end");

        // Scrolling back shows that a reused card takes its new channel's name both ways and
        // doesn't keep the last one it had.
        scrollTo(0);
        const QStringList back = names();
        QVERIFY2(back.contains(u"Channel 000"_s), qPrintable(back.join(u", ")));
        QVERIFY(!back.contains(u"Channel 299"_s));
    }

    // A country directory that could not be read says so with a retry (never "list_empty"),
    // whether the cloud answers 500 or cannot be reached; the retry loads the countries.
    void aFailedCountryDirectorySaysSoAndItsRetryLoads_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addRow("500") << false;
        QTest::addRow("no connection") << true;
    }

    // Runs once with error replies and once with connections refused, and expects the same view
    // and the same way out of it.
    void aFailedCountryDirectorySaysSoAndItsRetryLoads()
    {
        QFETCH(bool, refused);
        ScreenRig s;
        QVERIFY(s.r.started);
        TestHttpServer &cloud = s.r.cloud.server();
        if (refused)
            QVERIFY(cloud.setRefusing(true));
        else
            cloud.failRequests({}, TestHttpServer::reply(500, "{}", "application/json"));
        // The page is loaded directly because open() goes on to wait for a Loaded status, while
        // here the failure is what has to be awaited.
        QVERIFY(
            s.screen.loadScreenPage(s.screens.screenPages(), u"RadioScreen"_s, {}, {1200, 800}));
        // A connection that cannot be made is tried again after pauses on the test's clock.
        QVERIFY(waitForFake([&] {
            // The clock moves on with each look at the result; standing still, it would never
            // reach the next attempt and the wait would run out.
            s.r.clock.advance(1000);
            return s.controller()->countryFailed();
        }));
        QCOMPARE(s.controller()->currentTab(), 1);
        QmlScreenFixture::settle();
        QVERIFY(s.shown(u"loadFailedRetry"_s));
        QCOMPARE(s.shown(u"radioEmptyView"_s), nullptr);
        s.screen.grab(refused ? u"country_no_connection"_s : u"country_failed"_s);

        // Both kinds of failure are lifted, whichever one this row had set up, before the retry is
        // pressed.
        cloud.clearFailures();
        QVERIFY(cloud.setRefusing(false));
        s.click(s.shown(u"loadFailedRetry"_s));
        QVERIFY(waitForFake([&] { return s.controller()->countryChannels()->count() > 0; }));
        QmlScreenFixture::settle();
        QVERIFY(!s.controller()->countryFailed());
        QCOMPARE(s.shown(u"loadFailedRetry"_s), nullptr);
        QVERIFY(QTest::qWaitFor(
            [&] { return s.all(u"radioCountryChip"_s).size() == 1; }, scaledMs(5000)));
    }

    // A row plays the tab's whole list from itself; its heart toggles and does not play.
    void theFavouritesList()
    {
        // The favourites are in the fake before the page opens, which makes it start on tab 0.
        ScreenRig s;
        QVERIFY(s.r.started);
        s.r.list().favorites = {
            FakeRadioList::channel(u"f1"_s, u"Han River Jazz"_s, u"https://a.invalid"_s, {}, true),
            FakeRadioList::channel(u"f2"_s,
                u"A favourite whose very long name runs past the end of its row"_s,
                u"https://b.invalid"_s, {}, true),
            FakeRadioList::channel(u"f3"_s, u"Tokyo Jazz"_s, u"https://c.invalid"_s, {}, true)};
        QVERIFY2(s.open(), qPrintable(s.screen.errors));
        QVERIFY(waitForFake([&] { return s.controller()->currentTab() == 0; }));
        QVERIFY(QTest::qWaitFor(
            [&] { return s.all(u"radioChannelList"_s).size() == 1; }, scaledMs(5000)));
        s.screen.grab(u"favorites"_s);

        QList<QQuickItem *> hearts = s.all(u"radioFavoriteButton"_s);
        QCOMPARE(hearts.size(), 3);
        // Takes the middle favourite out. The heart lies on a row that plays when clicked, so the
        // absence of a play request is checked as well.
        s.click(hearts.at(1));
        QVERIFY(waitForFake([&] { return s.r.list().favorites.size() == 2; }));
        QVERIFY(s.r.streamer.requestsTo(u"/radioPlay"_s).isEmpty());
        QVERIFY(waitForFake([&] { return s.controller()->favorites()->count() == 2; }));

        // The rows on screen can lag behind the model. Index 1 is "Tokyo Jazz" only once the
        // removed row is gone.
        QVERIFY(waitForFake([&] { return s.all(u"radioChannelTile"_s).size() == 2; }));
        s.click(s.all(u"radioChannelTile"_s).value(1));
        // Positions count from 0. Two channels are sent although the second was clicked, so the
        // list goes out whole with the place to start from.
        QVERIFY(waitForFake([&] { return s.r.list().playedPosition == 1; }));
        QCOMPARE(s.r.list().played.size(), 2);
        QCOMPARE(s.r.streamer.state().titleName, u"Tokyo Jazz"_s);
    }

    // The edit view: two cards selected, deleted after the question.
    void theEditView()
    {
        ScreenRig s;
        QVERIFY(s.r.started);
        // The addresses differ because the selection is kept by address; see selectedUrls below.
        for (int i = 1; i <= 5; ++i)
            s.r.list().own.append(FakeRadioList::channel(u"o"_s + QString::number(i),
                u"My channel "_s + QString::number(i),
                u"http://own.invalid/"_s + QString::number(i)));
        QVERIFY2(s.open(), qPrintable(s.screen.errors));
        // The page opens on the country tab, where there is nothing to edit.
        QVERIFY(!s.shown(u"radioEditAction"_s));
        s.controller()->chooseTab(2);
        QVERIFY(waitForFake([&] { return s.controller()->showMyActions(); }));
        QmlScreenFixture::settle();
        s.screen.grab(u"my_channels"_s);
        // click() does nothing when the item is missing, so an absent action shows up as the
        // failed check that follows.
        s.click(s.shown(u"radioEditAction"_s));
        QVERIFY(s.controller()->editing());
        QmlScreenFixture::settle();
        QList<QQuickItem *> cards = s.all(u"radioEditCard"_s);
        QCOMPARE(cards.size(), 5);
        QVERIFY(!s.controller()->canDelete());
        s.click(cards.at(0));
        s.click(cards.at(2));
        QCOMPARE(s.state().selectedUrls.size(), 2);
        QVERIFY(s.controller()->canDelete());
        s.screen.grab(u"edit_two_selected"_s);

        // Nothing is deleted yet: the click opens a question, which is answered through the dialog
        // service.
        s.click(s.shown(u"radioDeleteAction"_s));
        QCOMPARE(s.dialogs.openCount(), 1);
        s.dialogs.topDialog()->confirm();
        // Five less the two selected leaves three. The page stays in edit mode, and one request
        // covers both channels.
        QVERIFY(waitForFake([&] { return s.state().userChannels.size() == 3; }));
        QVERIFY(s.controller()->editing());
        QCOMPARE(s.r.streamerBodies(u"/set.radio.channel.item.delete"_s).size(), 1);

        s.click(s.shown(u"radioSelectAllBar"_s));
        QVERIFY(s.controller()->allSelected());
        // Leaving edit mode also clears the selection, so the next edit starts with nothing marked
        // for deletion.
        s.click(s.shown(u"radioEditBack"_s));
        QVERIFY(!s.controller()->editing());
        QVERIFY(s.state().selectedUrls.isEmpty());
    }

    // The request is made on the controller itself. With no channels of one's own it is turned
    // down with a message, and the page stays as it was.
    void editModeWithoutOwnChannelsSaysSo()
    {
        ScreenRig s;
        QVERIFY(s.r.started);
        QVERIFY2(s.open(), qPrintable(s.screen.errors));
        s.controller()->chooseTab(2);
        QVERIFY(waitForFake([&] { return s.controller()->showMyActions(); }));
        QVERIFY(s.shown(u"radioEmptyView"_s));
        s.controller()->requestEditMode();
        QCOMPARE(s.toast(), u"list_empty"_s);
        QVERIFY(!s.controller()->editing());
    }

    // The add dialog refuses an address without a scheme and keeps the text; an accepted one
    // is added and shows under "my". A channel the streamer refuses says so.
    void theAddDialog()
    {
        ScreenRig s;
        QVERIFY(s.r.started);
        QVERIFY2(s.open(), qPrintable(s.screen.errors));
        s.controller()->chooseTab(2);
        QVERIFY(waitForFake([&] { return s.controller()->showMyActions(); }));
        s.click(s.shown(u"radioAddAction"_s));
        QCOMPARE(s.dialogs.openCount(), 1);
        // The dialog is drawn in a second window of its own that shows the rig's dialog service.
        // It is declared after the rig and so destroyed before it, while the service it uses still
        // exists.
        QmlScreenFixture host{u"radio_"_s, s.r.clock};
        QVERIFY2(host.load(u"qrc:/Ui/Kit/DialogHost.qml"_s,
                     {{u"service"_s, QVariant::fromValue<QObject *>(&s.dialogs)}}, {900, 700}),
            qPrintable(host.errors));
        QVERIFY(host.find(u"radioAddChannelContent"_s));
        auto *form = s.dialogs.topDialog()
                         ->contentProperties()
                         .value(u"form"_s)
                         .value<RadioAddChannelForm *>();
        QVERIFY(form);
        QCOMPARE(form->name(), QString());
        // Sends the text key by key, so it passes through the QML field into the form as typing
        // would. Keys are sent as Latin-1, which is enough for the ASCII texts used here.
        const auto type = [&host](const QString &field, const QString &text) {
            QQuickItem *item = host.find(field);
            QVERIFY(item);
            item->forceActiveFocus();
            for (const QChar letter : text)
                QTest::keyClick(&host.window, letter.toLatin1());
            QmlScreenFixture::settle();
        };
        type(u"radioChannelNameField"_s, u" Late Show "_s);
        type(u"radioChannelUrlField"_s, u"late.invalid/live"_s);
        // The form keeps the spaces as typed. They are trimmed on confirming, and the streamer's
        // list below holds "Late Show".
        QCOMPARE(form->name(), u" Late Show "_s);
        host.grab(u"add_dialog"_s);
        s.dialogs.topDialog()->confirm();
        QCOMPARE(s.toast(), u"radio_invaild_url_address"_s);
        // A refusal leaves the dialog open with its text, so the address can be put right without
        // typing the name again.
        QCOMPARE(s.dialogs.openCount(), 1);
        QCOMPARE(form->url(), u"late.invalid/live"_s);
        form->editUrl(u"http://late.invalid/live"_s);
        s.dialogs.topDialog()->confirm();
        QVERIFY(waitForFake([&] { return s.controller()->userChannels()->count() == 1; }));
        QCOMPARE(memberText(s.r.list().own.value(0), "radio_nm"), u"Late Show"_s);

        s.r.list().refuseNext(u"/set.radio.channel.item.add"_s);
        s.click(s.shown(u"radioAddAction"_s));
        // The second dialog has its own form, so the pointer has to be fetched again. Its empty
        // name shows that nothing is carried over from the first.
        form = s.dialogs.topDialog()
                   ->contentProperties()
                   .value(u"form"_s)
                   .value<RadioAddChannelForm *>();
        QCOMPARE(form->name(), QString());
        form->editName(u"Refused"_s);
        form->editUrl(u"https://refused.invalid"_s);
        s.dialogs.topDialog()->confirm();
        QVERIFY(waitForFake([&] { return s.toast() == u"radio_add_channel_failed"_s; }));
        // The refused channel must not show up in the page's list; the one added before is still
        // alone there.
        QCOMPARE(s.controller()->userChannels()->count(), 1);
    }

    // Until the first load brings countries or favourites, only the loading indicator shows.
    void theFirstLoadShowsOnlyTheIndicator()
    {
        ScreenRig s;
        QVERIFY(s.r.started);
        // The failure is set before the page loads, so that the first load is the one to meet it.
        s.r.cloud.answer("POST", u"/v2/rest/orvia/IF_VURUZIRIDO_002"_s, 500, "{}");
        QVERIFY(
            s.screen.loadScreenPage(s.screens.screenPages(), u"RadioScreen"_s, {}, {1200, 800}));
        // Looked at without waiting, while the first load is still under way.
        QVERIFY(s.controller()->initialLoading());
        QVERIFY(s.shown(u"radioInitialLoading"_s));
        QVERIFY(!s.shown(u"radioTabBar"_s));
        // The load failed: the tabs show, the country tab saying why.
        QVERIFY(waitForFake([&] { return !s.controller()->initialLoading(); }));
        QmlScreenFixture::settle();
        QVERIFY(s.shown(u"radioTabBar"_s));
        QVERIFY(s.shown(u"loadFailedRetry"_s));
        QVERIFY(!s.shown(u"radioInitialLoading"_s));
    }

    // A play the streamer refuses says so.
    void aRefusedPlaySaysSo()
    {
        ScreenRig s;
        QVERIFY(s.r.started);
        QVERIFY2(s.open(), qPrintable(s.screen.errors));
        s.r.list().refuseNext(u"/radioPlay"_s);
        // The call returns a task before the play has ended, so the outcome is awaited through the
        // toast, not through the task.
        QCoro::QmlTask playing = s.controller()->blocToPlay(1, 2);
        static_cast<void>(playing);
        QVERIFY(waitForFake([&] { return s.toast() == u"radio_play_failed"_s; }));
        // The busy overlay has to go on the failing path too, or it would stay over the page after
        // the message.
        QVERIFY(waitForFake([&] { return s.busy.activeCount() == 0; }));
    }
};

} // namespace orvia::test

using orvia::test::RadioScreenTest;
ORVIA_TEST(RadioScreenTest)

#include "radio_screen_test.moc"
