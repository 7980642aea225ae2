/*
 * Runs the whole app against a fake streamer in one long test whose steps build on each other:
 * connect by typed address, open the equaliser from the player, drag a band, then save from the
 * detail page. QML items are found by object name, and the objects behind them through their
 * `view` property, so gestures are made as method calls. The requests the fake streamer recorded
 * are the evidence for what was sent. Waiting goes through AppRig::pump(), which runs events and
 * moves the rig's fake clock with real time.
 */
#include "core/clock.h"
#include "core/detach.h"
#include "core/json.h"
#include "device_lab_rig.h"
#include "drawn_main.h"
#include "fakes/fake_streamer_control.h"
#include "orvia_one/features/device_search/bloc/device_screens.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "qml_screen_fixture.h"
#include "screenshot.h"
#include "test_registry.h"
#include "ui_kit/app_clock.h"
#include "ui_kit/dialog_service.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cmath>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

// The device equaliser as the user meets it in the running app, on the lab's TK720 (like the
// TK450, the equaliser without the hardware one): the player's equaliser icon opens it, the knob
// turns to the mode the streamer reports, a dragged band reaches the streamer as one write, and the
// band detail page saves into the custom mode picked on leaving.
class DeviceEqualizerE2eTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<StreamerLab> m_lab;

    static QQuickItem *named(QQuickItem *root, const QString &name)
    {
        // isVisible() is the effective visibility: an item under a hidden parent counts as hidden
        // too, so a page that is kept but not shown yields no match.
        return QmlScreenFixture::findIn(root,
            [&name](QQuickItem *item) { return item->objectName() == name && item->isVisible(); });
    }
    // The equaliser writes received so far, oldest first. With `saves` set, only the `isSave` flag
    // decides and `type` is ignored, which is why the save checks pass 0.
    static QList<Json> writesOf(const FakeStreamer &streamer, int type, bool saves = false)
    {
        QList<Json> found;
        for (const FakeStreamerRequest &request : streamer.requestsTo(u"/remote_equalizer_set"_s)) {
            const Json body = request.json().value_or(Json());
            if (saves ? body.value("isSave", false) : body.value("type", -1) == type)
                found.append(body);
        }
        return found;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_lab = std::make_unique<StreamerLab>();
        // A skip in initTestCase() skips the test functions of the class as well, so they may take
        // a working lab for granted.
        if (!m_lab->unavailableReason().isEmpty())
            QSKIP(qPrintable(m_lab->unavailableReason()));
    }
    void cleanupTestCase() { m_lab.reset(); }

    void thePlayersIconOpensTheEqualizerAndItsChangesReachTheStreamer()
    {
        // Gone after the app, so that nothing the app still sends finds its routes gone; added
        // once the app is connected (its routes are not the ones a connection asks).
        std::optional<FakeStreamerControl> control;
        AppRig rig(*m_lab);
        QVERIFY2(rig.isStarted(), qPrintable(rig.startUp->errorText()));

        QObject searchPage;
        DeviceSearchScreenController *search
            = rig.app->deviceScreens().createSearchScreen(&searchPage);
        QVERIFY(search);
        search->filterChanged(m_lab->streamerIp());
        search->submitted(m_lab->streamerIp());
        // Both conditions count: the address may already be the streamer's while the screen is
        // still busy with its connect.
        QVERIFY2(rig.pump(
                     [&] {
                         return rig.root().connection().ip == m_lab->streamerIp()
                             && !search->isConnecting();
                     },
                     30s),
            "the app did not connect to the lab's streamer");
        control.emplace(m_lab->streamer, Clock::instance());
        control->state().eqEnabled = true;
        // Set before the equaliser opens, so that a knob standing on 7 shows that the mode was
        // read from the streamer.
        control->state().eqMode = 7;
        control->state().eqGains[7] = {11, 15, 13, 9, 12, 16};

        DrawnMain drawn;
        QVERIFY2(drawn.show(rig), qPrintable(drawn.errors));

        // The player's equaliser icon, on a streamer whose equaliser may be shown.
        detach(rig.app->router().push(u"/player"_s), u"test.openPlayer"_s);
        QQuickItem *icon = nullptr;
        QVERIFY2(
            rig.pump([&] { return (icon = named(drawn.root.get(), u"equalizerShortcut"_s)); }, 20s),
            "the player shows no equaliser icon");
        QMetaObject::invokeMethod(icon, "tap");
        QObject *knob = nullptr;
        QVERIFY2(rig.pump(
                     [&] {
                         QQuickItem *picture = named(drawn.root.get(), u"equalizerKnobPicture"_s);
                         // Looked up afresh on each round, so no pointer is kept from before the
                         // page was built; the controller hangs below the picture's parent item,
                         // not the picture.
                         knob = picture ? picture->parentItem()->findChild<QObject *>(
                                    u"equalizerKnobController"_s)
                                        : nullptr;
                         // The remainder drops full turns: 510 or -210 degrees pass as 150 does.
                         // The half degree of tolerance also waits for a turning knob to arrive.
                         return knob && knob->property("selectedType").toInt() == 7
                             && qAbs(std::remainder(
                                    knob->property("currentAngle").toDouble() - 150.0, 360.0))
                             < 0.5;
                     },
                     20s),
            qPrintable(u"the equaliser did not open on the streamer's mode (path %1, knob %2, "
                       u"preset %3, angle %4)"_s.arg(rig.app->router().path())
                           .arg(knob != nullptr)
                           .arg(knob ? knob->property("selectedType").toInt() : -1)
                           .arg(knob ? knob->property("currentAngle").toDouble() : -1)));
        QCOMPARE(rig.app->router().path(), u"/setting/equalizer"_s);
        saveScreenshot(drawn.window.grabWindow(), u"e2e_device_equalizer"_s);

        // A dragged band: one write of its gain, after the quiet period.
        QQuickItem *page = named(drawn.root.get(), u"equalizerKnobPicture"_s);
        // property() gives an invalid value for a name the item lacks, so the climb ends at the
        // nearest ancestor that has a `view`, or at null.
        while (page && !page->property("view").isValid())
            page = page->parentItem();
        QVERIFY(page);
        QObject *view = page->property("view").value<QObject *>();
        QVERIFY(view);
        // A condition that never holds makes pump() a plain pause. Writes still under way from
        // opening the page land before the count is taken.
        rig.pump([] { return false; }, 300ms);
        const qsizetype gainsBefore = writesOf(m_lab->streamer, 2).size();
        // No events run between the three calls, so they fall into one quiet period and only the
        // last position, 14, may go out, as value 4.
        for (const int position : {12, 13, 14})
            QMetaObject::invokeMethod(view, "blocToDragGain", Q_ARG(int, 3), Q_ARG(int, position));
        const QString dragged = u"{\"hzType\":3,\"value\":4,\"type\":2}"_s;
        QVERIFY(rig.pump(
            [&] {
                const QList<Json> written = writesOf(m_lab->streamer, 2);
                // The text is compared whole, so the order of the keys matters too.
                return written.size() > gainsBefore && toJsonText(written.last()) == dragged;
            },
            5s));
        // The wait above ends at the first matching write; this pause gives a surplus one time to
        // show up in the exact count below.
        rig.pump([] { return false; }, 400ms);
        const QList<Json> gains = writesOf(m_lab->streamer, 2);
        QCOMPARE(gains.size(), gainsBefore + 1);
        QCOMPARE(toJsonText(gains.last()), dragged);

        // The "setting" action, a moved band, and back: saved into the custom mode picked.
        QMetaObject::invokeMethod(view, "openDetail");
        QObject *detail = nullptr;
        QVERIFY(rig.pump(
            [&] {
                QQuickItem *track = named(drawn.root.get(), u"equalizerBandHandle_1"_s);
                for (QQuickItem *up = track; up && !detail; up = up->parentItem()) {
                    // The knob page has a `view` of its own; leaving it out keeps `detail` from
                    // becoming the object already held in `view`.
                    if (up->property("view").isValid() && up != page)
                        detail = up->property("view").value<QObject *>();
                }
                return detail != nullptr;
            },
            10s));
        QMetaObject::invokeMethod(detail, "blocToChangeFreq", Q_ARG(int, 1), Q_ARG(int, 33));
        QMetaObject::invokeMethod(detail, "blocToCommitFreq");
        rig.app->router().back();
        auto *dialogs
            = rig.app->rootProperties().value(u"dialogService"_s).value<DialogService *>();
        QVERIFY(dialogs);
        // Going back with a changed band opens a dialog first, so topDialog() is used only once
        // one is open.
        QVERIFY(rig.pump([&] { return dialogs->openCount() == 1; }, 5s));
        dialogs->topDialog()->select(2);
        dialogs->topDialog()->confirm();
        QVERIFY(rig.pump([&] { return !writesOf(m_lab->streamer, 0, true).isEmpty(); }, 5s));
        // Choice 2 of the dialog is saved as mode 5; the default of -1 makes a body without
        // `eqMode` fail.
        QCOMPARE(writesOf(m_lab->streamer, 0, true).first().value("eqMode", -1), 5);
        QVERIFY(rig.pump([&] { return rig.app->router().path() == u"/setting/equalizer"_s; }, 5s));

        // The drawn items go first, while the app and the streamer's routes still exist, and the
        // pause lets events left by their removal run before the rig is torn down.
        drawn.root.reset();
        rig.pump([] { return false; }, 200ms);
    }
};

ORVIA_TEST(DeviceEqualizerE2eTest)

} // namespace orvia::test

#include "device_equalizer_e2e_test.moc"
