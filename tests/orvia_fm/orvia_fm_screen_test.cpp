/*
 * Drives the FM screen against a test streamer and a test cloud and checks its toasts, lamps,
 * labels, country picker, polling and rendered page. The tests build a ScreenRig, set up its tuner
 * and then open a screen or load the whole page. Results are read from the screen itself, from the
 * list of toasts shown, from the dialog service and from the requests the servers received. Two
 * kinds of time are in play: polls and the wheel follow the rig's clock, which moves only when a
 * test advances it, while network replies need real waiting through eventually() and settle().
 */
#include "fm_rig.h"
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_screen.h"
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_screens.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML plugin is registered only where something names it. The screenshot tests
// load their QML from modules, so these imports have to stay although no C++ below refers to them.
Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_OrviaFmPlugin)

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace fm_test;

namespace {
namespace ORVIA_UNIT {

const QString TunerData = u"/get.fmtuner.data"_s;

// The FM screen's makers over the rig, with the app's toasts and dialogs; every toast shown is
// kept in order.
struct ScreenRig : FmRig
{
    explicit ScreenRig(bool tablet = false)
    {
        // With the tuner off, opening a screen shows no reload toast. A test that wants the power
        // on sets it before open(), whose first read picks it up; a later change reaches the
        // screen only with another read.
        tuner().fmPower = false;
        screens.setMaker([this, tablet](QObject *parent) {
            return new OrviaFmScreen({.fm = fm,
                                         .events = events,
                                         .clock = clock,
                                         .tablet = tablet,
                                         .toasts = &toasts,
                                         .dialogs = &dialogs},
                parent);
        });
        // A toast is recorded only if it has text and a sequence number other than the last one
        // recorded. One toast is therefore listed once however often the state changes, while the
        // same message shown under two numbers is listed twice, which the size checks below rely
        // on.
        QObject::connect(&toasts, &ToastBloc::stateChanged, &toasts, [this] {
            if (toasts.state().message.isEmpty() || toasts.sequence() == lastSequence)
                return;
            lastSequence = toasts.sequence();
            shown.append(toasts.state().message);
        });
    }

    // A screen of its own, once its first read has ended (the cloud's channel list is the
    // read's last request).
    OrviaFmScreen *open()
    {
        screen = screens.createScreen(&page);
        // Error ends the wait as well, so a screen whose first read failed is returned too. Null
        // means that neither outcome came in time; a non-null result alone does not prove that the
        // screen is loaded.
        const bool read = eventually([this] {
            return !screen->bloc().state().channelHz.isEmpty()
                || screen->bloc().state().status == OrviaFmStatus::Error;
        });
        settle();
        return read ? screen : nullptr;
    }
    [[nodiscard]] bool shownAnything() const { return !shown.isEmpty(); }
    // Lets the screen's flows and the bus run out (real sockets).
    static void settle() { QTest::qWait(60); }
    // Waits for a dialog other than the one answered last; picks `row` and confirms it.
    bool pick(int row)
    {
        // A new dialog may be allocated at the address of a deleted one, so comparing pointers
        // alone could take it for the one already answered. The QPointer turns null when its
        // object is destroyed, and from then on the old address counts as new. As long as the
        // answered dialog lives on top, pick() keeps waiting.
        const auto fresh = [this] {
            OrviaDialogRequest *top = dialogs.topDialog();
            return top && (top != lastDialog || !lastGuard);
        };
        if (!eventually(fresh))
            return false;
        lastDialog = dialogs.topDialog();
        lastGuard = lastDialog;
        lastDialog->select(row);
        lastDialog->confirm();
        return true;
    }

    // The order of these members matters. They are destroyed from last to first, so page, and with
    // it a screen parented to it, goes while the makers, the dialogs and the toasts that the
    // screen points to still exist.
    ToastBloc toasts{clock};
    DialogService dialogs;
    OrviaFmScreens screens;
    QObject page;
    OrviaFmScreen *screen = nullptr;
    QStringList shown;
    int lastSequence = -1;
    OrviaDialogRequest *lastDialog = nullptr;
    QPointer<OrviaDialogRequest> lastGuard;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class OrviaFmScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openingTellsOfTheReload_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addRow("tuner on") << true;
        QTest::addRow("tuner off") << false;
    }
    // With the tuner on, opening adds one toast and the refresh a second, so 2; with it off,
    // opening adds none and the refresh the first, so 1.
    void openingTellsOfTheReload()
    {
        QFETCH(bool, on);
        ScreenRig rig;
        QVERIFY(rig.net.started);
        rig.tuner().fmPower = on;
        QVERIFY(rig.open());
        QCOMPARE(rig.shown, on ? QStringList{u"orvia_fm_reload"_s} : QStringList{});
        // The app bar's refresh tells of it also with the tuner off.
        QCoro::waitFor(rig.screen->refreshFlow());
        QCOMPARE(rig.shown.size(), on ? 2 : 1);
    }

    // powerFlow() toggles. The first call turns the tuner on and adds the toast; the second turns
    // it off and adds none, so the count stays at 1.
    void powerOnTellsOfTheReload()
    {
        ScreenRig rig;
        QVERIFY(rig.net.started);
        QVERIFY(rig.open());
        QCoro::waitFor(rig.screen->powerFlow());
        QVERIFY(rig.screen->isPowerOn());
        QCOMPARE(rig.shown, QStringList{u"orvia_fm_reload"_s});
        QCoro::waitFor(rig.screen->powerFlow());
        QVERIFY(!rig.screen->isPowerOn());
        QCOMPARE(rig.shown.size(), 1);
    }

    // Entering the error status tells once; the panel shows the tuner off meanwhile.
    void aFailedReadTellsOnce()
    {
        ScreenRig rig;
        QVERIFY(rig.net.started);
        rig.tuner().fmPower = true;
        QVERIFY(rig.open());
        // Opening with the tuner on has already shown the reload toast; it is dropped here so that
        // the list holds only what the failing reads add.
        rig.shown.clear();
        rig.net.streamer.route(
            streamer_port::Control, "POST", TunerData, TestHttpServer::reply(500));
        // Both reads get a 500. The first moves the screen into the error status and shows the
        // toast; the second finds it there already and adds nothing. Comparing the whole list also
        // proves that no reload toast came with them.
        QCoro::waitFor(rig.screen->refreshFlow());
        QCoro::waitFor(rig.screen->refreshFlow());
        QCOMPARE(rig.shown, QStringList{u"data_load_failed"_s});
        QVERIFY(!rig.screen->isLoaded());
        QVERIFY(!rig.screen->isPowerOn());
        QCOMPARE(rig.screen->frequencyText(), u"-"_s);
        QCOMPARE(rig.screen->countryText(), u"-"_s);
        QVERIFY(!rig.screen->isTuningLit());
        // Nothing but help does anything now.
        rig.net.streamer.clearRequests();
        rig.screen->togglePower();
        rig.screen->tune(true);
        rig.screen->playPreset(0);
        rig.screen->saveFavourite(0);
        rig.screen->chooseCountry();
        // A request would travel over a real socket, so a count of zero says something only after
        // this wait.
        rig.settle();
        QCOMPARE(rig.net.streamer.requests().size(), 0);
        QCOMPARE(rig.dialogs.openCount(), 0);
        rig.screen->showHelp();
        QCOMPARE(rig.dialogs.openCount(), 1);
    }

    void lampsAndLabels()
    {
        ScreenRig rig;
        QVERIFY(rig.net.started);
        rig.tuner().fmFavorites = {{0, 95.1}, {2, 101.3}};
        QVERIFY(rig.open());
        // Slots 0 and 2 already hold frequencies, yet with the tuner off each label is the slot's
        // name, counted from 1: slot 0 is M1.
        QStringList off;
        for (int slot = 0; slot < 6; ++slot)
            off.append(rig.screen->presets()->label(slot));
        QCOMPARE(off, (QStringList{u"M1"_s, u"M2"_s, u"M3"_s, u"M4"_s, u"M5"_s, u"M6"_s}));
        QVERIFY(!rig.screen->isTuningLit());

        // With the power on, a stored slot shows its frequency and the empty slot 1 keeps its
        // name. 91.9 is a channel of the cloud's list, which lights the tuning lamp and gives the
        // title.
        rig.tuner().fmPower = true;
        rig.tuner().fmHz = 91.9;
        QCoro::waitFor(rig.screen->refreshFlow());
        QCOMPARE(rig.screen->presets()->label(0), u"95.1"_s);
        QCOMPARE(rig.screen->presets()->label(1), u"M2"_s);
        QCOMPARE(rig.screen->presets()->label(2), u"101.3"_s);
        QVERIFY(rig.screen->isTuningLit());
        QVERIFY(rig.screen->isStereoLit());
        QCOMPARE(rig.screen->channelTitle(), u"Jazz Harbour"_s);
        QCOMPARE(rig.screen->countryText(), u"Korea"_s);

        // Off a cloud channel: no tuning lamp, and stereo only with it.
        rig.tuner().fmHz = 93.0;
        QCoro::waitFor(rig.screen->refreshFlow());
        QVERIFY(!rig.screen->isTuningLit());
        QVERIFY(!rig.screen->isStereoLit());
        QCOMPARE(rig.screen->channelTitle(), u"-"_s);

        // A long press stores the frequency shown, rounded.
        rig.screen->saveFavourite(5);
        // saveFavourite() returns nothing to await, so the test polls the label. The body is then
        // compared as exact text, which pins the keys, their order and the one decimal of 93.0.
        QVERIFY(eventually([&] { return rig.screen->presets()->label(5) == u"93.0"_s; }));
        QCOMPARE(rig.bodiesTo(u"/set.fmtuner.fav"_s),
            QStringList{u"{\"hz\":93.0,\"favPos\":5,\"countyId\":1}"_s});
    }

    // The same country (and for country 2 the same region) sends nothing; another region of
    // country 2 sends both, and a changed country tells of the reload.
    void countryPicker()
    {
        ScreenRig rig;
        QVERIFY(rig.net.started);
        rig.tuner().fmPower = true;
        rig.tuner().fmCountryId = 2;
        rig.tuner().fmRegionId = 12;
        QVERIFY(rig.open());
        rig.shown.clear();

        // The flow is started but not awaited, because it stops at its dialogs until pick()
        // answers them. Awaiting it first would block with nobody left to confirm.
        QCoro::Task<> flow = rig.screen->countryFlow();
        QVERIFY(rig.pick(1));
        QVERIFY(rig.pick(1));
        QCoro::waitFor(std::move(flow));
        // Rows count from 0: row 1 is country 2 in the first dialog and region 12 in the second,
        // both the current ones. Nothing is set, though the region list was fetched once from the
        // cloud.
        QCOMPARE(rig.requestsTo(u"/set.fmtuner.country"_s), 0);
        QCOMPARE(rig.net.cloud.requestsTo(u"/v1/radio/member/region"_s).size(), 1);

        flow = rig.screen->countryFlow();
        QVERIFY(rig.pick(1));
        QVERIFY(rig.pick(2));
        QCoro::waitFor(std::move(flow));
        QCOMPARE(rig.bodiesTo(u"/set.fmtuner.country"_s), QStringList{u"2"_s});
        QCOMPARE(rig.bodiesTo(u"/set.fmtuner.region"_s),
            QStringList{u"{\"regionId\":13,\"cityname\":\"Guangzhou\",\"countryId\":2}"_s});
        QCOMPARE(rig.shown, QStringList{});

        // Row 0 is country 1, for which no region dialog follows, so a single pick ends the flow.
        flow = rig.screen->countryFlow();
        QVERIFY(rig.pick(0));
        QCoro::waitFor(std::move(flow));
        QCOMPARE(rig.bodiesTo(u"/set.fmtuner.country"_s), (QStringList{u"2"_s, u"1"_s}));
        QCOMPARE(rig.screen->countryText(), u"Korea"_s);
        QCOMPARE(rig.shown, QStringList{u"orvia_fm_reload"_s});

        // Cancelled: nothing.
        flow = rig.screen->countryFlow();
        QVERIFY(eventually([&] { return rig.dialogs.openCount() == 1; }));
        rig.dialogs.topDialog()->cancel();
        QCoro::waitFor(std::move(flow));
        QCOMPARE(rig.requestsTo(u"/set.fmtuner.country"_s), 2);
    }

    // Polls every 2 s while the page and the window are shown, not while the wheel moves nor
    // for 4 s after it committed. The shell keeps a page of a branch the user left alive but
    // hidden: that page asks nothing.
    void polling()
    {
        ScreenRig rig;
        QVERIFY(rig.net.started);
        rig.tuner().fmPower = true;
        QVERIFY(rig.open());
        QVERIFY(rig.screen->isPolling());
        // Reads are counted from here on relative to those that opening made, so the test does not
        // depend on how many that were.
        const int opened = rig.requestsTo(TunerData);
        rig.clock.advance(2000ms);
        QVERIFY(eventually([&] { return rig.requestsTo(TunerData) == opened + 1; }));

        rig.events.publish(AppPausedEvent{});
        rig.deliver();
        QVERIFY(!rig.screen->isPolling());
        // Three poll intervals pass while the app is paused. The wait after them lets a stray
        // request arrive before the count is compared.
        rig.clock.advance(6000ms);
        rig.settle();
        QCOMPARE(rig.requestsTo(TunerData), opened + 1);
        rig.events.publish(AppResumedEvent{});
        rig.deliver();
        QVERIFY(rig.screen->isPolling());
        // The resume reads the tuner once itself.
        QVERIFY(eventually([&] { return rig.requestsTo(TunerData) == opened + 2; }));

        rig.screen->setActive(false);
        QVERIFY(!rig.screen->isPolling());
        rig.clock.advance(6000ms);
        rig.settle();
        QCOMPARE(rig.requestsTo(TunerData), opened + 2);
        // A resume does not restart the polling of an inactive page. The count checked during the
        // drag below also shows that neither this event nor setActive(true) read the tuner.
        rig.events.publish(AppResumedEvent{});
        rig.deliver();
        QVERIFY(!rig.screen->isPolling());
        rig.screen->setActive(true);
        QVERIFY(rig.screen->isPolling());

        OrviaFmTuneWheel *wheel = rig.screen->wheel();
        wheel->start();
        wheel->update(-30);
        rig.clock.advance(4000ms);
        rig.settle();
        QCOMPARE(rig.requestsTo(TunerData), opened + 2);
        wheel->end(0);
        rig.clock.advance(120ms);
        QVERIFY(eventually([&] { return rig.requestsTo(u"/set.fmtuner.play_hz"_s) == 1; }));
        // The ticks of 14 and 16 s fall within the 4 s after the commit at 12.12 s.
        rig.clock.advance(3880ms);
        rig.settle();
        QCOMPARE(rig.requestsTo(TunerData), opened + 2);
        // Counted from setActive(true), the drag lasts 4 s, the commit comes at 4.12 s and the
        // quiet time ends at 8.12 s. The previous advance stopped at 8.00 s, just inside it; this
        // one reaches 10.00 s and brings exactly one read.
        rig.clock.advance(2000ms);
        QVERIFY(eventually([&] { return rig.requestsTo(TunerData) == opened + 3; }));
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("country");
        QTest::addRow("phone") << false << QSize(900, 700) << 1;
        QTest::addRow("tablet_compact") << true << QSize(1200, 650) << 1;
        QTest::addRow("tablet_1080") << true << QSize(1920, 1080) << 1;
        QTest::addRow("tablet_low_band") << true << QSize(1200, 800) << 3;
    }
    void screenshots()
    {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        QFETCH(int, country);
        ScreenRig rig(tablet);
        QVERIFY(rig.net.started);
        rig.tuner().fmPower = true;
        // The frequency has to be a channel of the chosen country, or the wait for the tuning lamp
        // below would fail. 95.1 would also lie beyond the band of country 3, which ends at 91.3.
        rig.tuner().fmHz = country == 3 ? 80.0 : 95.1;
        rig.tuner().fmCountryId = country;
        rig.tuner().fmFavorites = {{0, 95.1}, {2, 101.3}};
        QmlScreenFixture screen(u"orvia_fm_"_s, rig.clock);
        QVERIFY2(screen.loadScreenPage(rig.screens.screenPages(), u"OrviaFmScreen"_s, {}, size),
            qPrintable(screen.errors));
        auto *page = screen.find(u"OrviaFmPage"_s);
        QVERIFY(page);
        // The page gets its own screen from the rig's maker, so rig.screen stays null here and the
        // checks go through the page's controller.
        auto *controller = page->property("controller").value<OrviaFmScreen *>();
        QVERIFY(controller);
        QVERIFY(eventually([&] { return controller->isTuningLit(); }));
        QmlScreenFixture::settle();
        QVERIFY(screen.find(tablet ? u"fmTabletBody"_s : u"fmPhoneBody"_s));
        // The limit itself is not compact: the phone's height of 700 gives false, 650 gives true.
        QCOMPARE(controller->layout()->isCompact(), size.height() < 700);
        if (tablet) {
            auto *needle = screen.find(u"fmNeedle"_s);
            auto *scale = screen.find(u"fmScale"_s);
            QVERIFY(needle && scale);
            // The needle stands where the band puts the frequency on the fixed scale.
            const double p = controller->needleProgress();
            // The band covers the scale's image without its margins: progress 0 falls at 1.7 % of
            // the width, 0.5 at the middle and 1 at 98.3 %. An item's x is relative to its parent,
            // so needle and scale must share one origin for this comparison to hold.
            const double centre = scale->x() + scale->width() * (0.017 + 0.966 * p);
            QVERIFY(qAbs(needle->x() + needle->width() / 2 - centre) < 1);
            QCOMPARE(controller->tabletScaleImage().endsWith(
                         country == 3 ? u"fm_fre_jp.png"_s : u"fm_fre_kr.png"_s),
                true);
        }
        // The row's tag names the picture, so renaming a row renames its screenshot.
        screen.grab(QString::fromLatin1(QTest::currentDataTag()));
    }

    void countryPickerScreenshot()
    {
        ScreenRig rig(true);
        QVERIFY(rig.net.started);
        rig.tuner().fmPower = true;
        QVERIFY(rig.open());
        QmlScreenFixture screen(u"orvia_fm_"_s, rig.clock);
        // The picker's texts are read when it opens: in English, as a user sees them.
        AppTranslator *english
            = installAppTranslations(&screen.engine, AppLocale(u"en"_s, u"US"_s));
        QCoro::Task<> flow = rig.screen->countryFlow();
        QVERIFY(eventually([&] { return rig.dialogs.openCount() == 1; }));
        QVERIFY2(screen.load(u"qrc:/Ui/Kit/DialogHost.qml"_s,
                     {{u"service"_s, QVariant::fromValue<QObject *>(&rig.dialogs)}}, {900, 700}),
            qPrintable(screen.errors));
        QmlScreenFixture::settle();
        screen.grab(u"country_picker"_s);
        // The translator acts on the whole application; left installed, it would also translate
        // texts in tests that run later.
        QCoreApplication::removeTranslator(english);
        // The flow is still suspended at the open dialog. Cancelling lets it finish before the rig
        // it works on is destroyed.
        rig.dialogs.topDialog()->cancel();
        QCoro::waitFor(std::move(flow));
    }
};

} // namespace orvia::test

using orvia::test::OrviaFmScreenTest;
// The class has Q_OBJECT inside a .cpp file, so the moc output must be included here, after the
// class is defined.
ORVIA_TEST(OrviaFmScreenTest)
#include "orvia_fm_screen_test.moc"
