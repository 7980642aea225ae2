/*
 * Drives the amplifier settings and status pages in a QML window against the rig's fake amplifier,
 * and checks what a user sees, presses or has read out. PageRig hands its inputs to RemoteScreens,
 * looks a page up by screen name and loads it in one of two small scenes, alone or inside the
 * floating panel, with the dialog host on top. The tests find items by object name, send mouse and
 * key events to the window, and read results from the items, the view or the remote bloc. Each
 * test builds its own rig and checks `started` and `loaded` before showing a page.
 */
#include "accessibility_walk.h"
#include "amp_setting_view_rig.h"
#include "orvia_one/features/remote/bloc/remote_screens.h"
#include "orvia_one/router/stack_view_follower.h"
#include "qml_screen_fixture.h"
#include "remote_page_helpers.h"
#include "test_registry.h"

#include <QAccessible>
#include <QKeySequence>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// One amplifier page of the remote as the router makes it, with the app's dialogs over it.
const QByteArray AmpPageScene = R"(
import QtQuick
import Ui.Kit

Item {
    id: scene

    required property url page
    required property var pageProperties
    required property DialogService dialogs

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Loader {
        anchors.centerIn: parent
        width: item ? item.implicitWidth : 0
        height: item ? item.implicitHeight : 0
        Component.onCompleted: setSource(scene.page, scene.pageProperties)
    }

    DialogHost {
        anchors.fill: parent
        service: scene.dialogs
    }
}
)";

// The same page in the router's floating panel of the remote pages, as the app shows it.
const QByteArray AmpPanelScene = R"(
import QtQuick
import Ui.Kit

Item {
    id: scene

    required property url page
    required property var pageProperties
    required property DialogService dialogs

    Loader {
        anchors.fill: parent
        Component.onCompleted: setSource("qrc:/Orvia/App/Router/RemoteControlOverlayPage.qml", {
            router: scene,
            screen: "AmpSettingScreen",
            screenSource: scene.page,
            screenProperties: scene.pageProperties
        })
    }

    DialogHost {
        anchors.fill: parent
        service: scene.dialogs
    }
}
)";

// The clock, dialogs and amplifier belong to the base, so they are built before `screens` and
// `screen` and destroyed after them.
struct PageRig : AmpSettingViewRig
{
    explicit PageRig(const QString &model = u"TB190"_s, const QString &latest = u"0.1"_s)
        : AmpSettingViewRig(model, latest)
    {
        // The inputs hold pointers into this rig, so they can be handed over only now, with the
        // base fully built, and must be set before show() asks for a page.
        screens.setAmpSettingInputs(inputs());
    }
    ~PageRig()
    {
        // The scene goes first, while the dialogs, the blocs and `screens` it uses are still
        // alive; settle() then runs before the members are destroyed.
        screen.root.reset();
        QmlScreenFixture::settle();
    }

    // `inPanel`: in the remote pages' floating panel rather than alone.
    [[nodiscard]] QQuickItem *show(
        const QString &name, QVariantMap properties, QSize size, bool inPanel = false)
    {
        // The page's own properties are inserted last, so on an equal key they replace those the
        // test passed.
        const UrlRouter::ScreenPage page = screens.screenPages().value(name);
        properties.insert(page.properties);
        // The router hands a screen its listed arguments, not the list.
        properties.remove(QString::fromLatin1(ScreenRouteArgumentsKey));
        // The scene declares these three properties as required, so they must be given when it is
        // created. It passes `pageProperties` on through Loader.setSource, which sets them as the
        // page is created, in time for required properties there too. The dialogs stay owned by
        // the rig.
        QQuickItem *scene = screen.loadText(inPanel ? AmpPanelScene : AmpPageScene,
            QUrl(u"qrc:/test/AmpPageScene.qml"_s),
            {{u"page"_s, QUrl(page.file)}, {u"pageProperties"_s, properties},
                {u"dialogs"_s, QVariant::fromValue<QObject *>(&dialogs)}},
            size);
        // Null means that the scene did not load or did not settle, so tests wrap show() in
        // QVERIFY and stop there.
        if (!scene || !settledAcross(std::chrono::milliseconds(300)))
            return nullptr;
        QmlScreenFixture::settle();
        return scene;
    }
    [[nodiscard]] bool shows(const QString &name) const { return showsItem(screen, name); }
    // Reaches the view through the `view` property of the page item, and gives null while no item
    // of that name is in the scene.
    [[nodiscard]] AmpSettingView *view() const
    {
        QQuickItem *page = screen.find(u"ampSettingPage"_s);
        return page ? page->property("view").value<AmpSettingView *>() : nullptr;
    }
    template<typename Open>
    bool grabDialog(const QString &name, Open &&open)
    {
        // The opener runs inside the helper, followed by the wait for a dialog and the settling
        // before the picture. dialogOpens() is content with a dialog that is already open, so
        // close the previous one and wait for a count of 0 before calling this again.
        return grabOpenedDialog(
            screen, name, std::forward<Open>(open), [this] { return dialogOpens(); },
            [this] {
                (void)settled();
                QmlScreenFixture::settle();
            });
    }

    RemoteScreens screens;
    QmlScreenFixture screen{u"amp_setting_"_s, clock};
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The amplifier settings and status pages as a user sees them.
class AmpSettingPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tb190Settings()
    {
        // The amplifier reports firmware 1.80 and the server offers 9.9, which is what brings up
        // the update button.
        PageRig rig(u"TB190"_s, u"9.9"_s);
        QVERIFY(rig.started && rig.loaded);
        QVERIFY(rig.show(u"AmpSettingScreen"_s, {}, {900, 800}));
        QVERIFY(rig.view());
        // The button depends on the server's answer, so it is waited for; the rows after it are
        // then checked at once.
        QVERIFY(rig.until([&rig] { return rig.shows(u"ampUpdateButton"_s); }));
        QVERIFY(rig.shows(u"ampVolSpeedSlider"_s));
        QVERIFY(rig.shows(u"ampRowPureLock"_s));
        QVERIFY(rig.shows(u"ampRowFuncMode"_s));
        QVERIFY(!rig.shows(u"ampRowArrow"_s));
        auto *popup = rig.screen.find(u"ampSettingPopup"_s);
        // 900 x 800 less 32 each way would be 868 x 768, so both sides stop at the upper limit.
        QCOMPARE(QSizeF(popup->width(), popup->height()), QSizeF(800, 750));
        rig.screen.grab(u"tb190"_s);
        QVERIFY(rig.grabDialog(u"auto_power_off"_s, [&rig] { rig.view()->openAutoShutdown(); }));
        // Without this wait for the count to fall to 0, the next grab could take the closing
        // dialog for the new one.
        rig.dialog()->cancel();
        QVERIFY(rig.until([&rig] { return rig.dialogs.openCount() == 0; }));
        QVERIFY(
            rig.grabDialog(u"firmware_details"_s, [&rig] { rig.view()->openFirmwareDetails(); }));
        rig.dialog()->confirm();
        QVERIFY(rig.until([&rig] { return rig.dialogs.openCount() == 0; }));
        QVERIFY(rig.grabDialog(u"update_progress"_s, [&rig] { rig.view()->updateFirmware(); }));
    }

    void tb290Settings()
    {
        // The default offer, 0.1, is older than the installed 1.80, so no update button may
        // appear.
        PageRig rig(u"TB290"_s);
        QVERIFY(rig.started && rig.loaded);
        QVERIFY(rig.show(u"AmpSettingScreen"_s, {}, {700, 600}));
        // Waiting for a row that this model does have keeps the checks for absent items below from
        // passing on a page still being filled.
        QVERIFY(rig.until([&rig] { return rig.shows(u"ampRowApo"_s); }));
        QVERIFY(!rig.shows(u"ampVolSpeedSlider"_s));
        QVERIFY(!rig.shows(u"ampRowPureLock"_s));
        QVERIFY(!rig.shows(u"ampRowFuncMode"_s));
        QVERIFY(!rig.shows(u"ampUpdateButton"_s));
        auto *popup = rig.screen.find(u"ampSettingPopup"_s);
        // This window is under the limit, so the popup follows it: 700 - 32 and 600 - 32.
        QCOMPARE(QSizeF(popup->width(), popup->height()), QSizeF(668, 568));
        rig.screen.grab(u"tb290"_s);
    }

    // A press at the middle of -40..0 shows -20dB at once and commits it on release.
    void maxOutputSliderCommitsOnRelease()
    {
        PageRig rig(u"TB290"_s);
        QVERIFY(rig.started && rig.loaded);
        QVERIFY(rig.show(u"AmpSettingScreen"_s, {}, {900, 800}));
        QVERIFY(rig.until([&rig] { return rig.shows(u"ampMaxOutputBar"_s); }));
        QQuickItem *bar = rig.screen.find(u"ampMaxOutputBar"_s);
        // The last tick starts 1.5 before the bar's end, so its x is above width - 2, while the
        // tick before it lies a fifth of the bar further left.
        QCOMPARE(rig.screen.findWhere([bar](QQuickItem *item) {
            return item->objectName() == u"ampMaxOutputTick"_s && item->x() > bar->width() - 2;
        }) != nullptr,
            true);
        // Mouse events take window coordinates, so the bar's centre is mapped to the scene first.
        const QPoint middle
            = bar->mapToScene(QPointF(bar->width() / 2, bar->height() / 2)).toPoint();
        QTest::mousePress(&rig.screen.window, Qt::LeftButton, {}, middle);
        // Read straight after the press with no wait: the label must follow the pointer by itself,
        // not an answer from the amplifier.
        QCOMPARE(rig.screen.find(u"ampMaxOutputValue"_s)->property("text").toString(), u"-20dB"_s);
        QTest::mouseRelease(&rig.screen.window, Qt::LeftButton, {}, middle);
        // The remote bloc is asked, not the page, which shows that the value has left the slider.
        QVERIFY(rig.untilAdvancing([&rig] { return rig.bloc->maxOutputIndex() == -20; }));
    }

    // The two drawn sliders as a keyboard and a screen reader meet them: Tab reaches them, the
    // ring shows, the arrows, the Page keys, Home and End move them within their bounds, and
    // letting go of the key sends the value; a reader reads each as a slider named by what it
    // moves, with its value and bounds.
    void drawnSlidersTakeTheKeys_data()
    {
        // `sent` is in stored units. On TB190 the output runs 0..32, so Home Right Up ends at 2. A
        // page is 3 steps for the output, 32 - 3 = 29, and 1 for the speed, 15 - 1 = 14. The rows
        // that push past an end must stay on it.
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("sent");
        QTest::addRow("output: home, two steps up")
            << u"ampMaxOutputKeys"_s << u"Home Right Up"_s << 2;
        QTest::addRow("output: end, a step down") << u"ampMaxOutputKeys"_s << u"End Left"_s << 31;
        QTest::addRow("output: a page up from home")
            << u"ampMaxOutputKeys"_s << u"Home PgUp"_s << 3;
        QTest::addRow("output: a page down from end")
            << u"ampMaxOutputKeys"_s << u"End PgDown"_s << 29;
        QTest::addRow("output: below the bottom")
            << u"ampMaxOutputKeys"_s << u"Home Down Left"_s << 0;
        QTest::addRow("output: above the top") << u"ampMaxOutputKeys"_s << u"End Up PgUp"_s << 32;
        QTest::addRow("speed: home, a step up") << u"ampVolSpeedKeys"_s << u"Home Right"_s << 1;
        QTest::addRow("speed: end, a page down") << u"ampVolSpeedKeys"_s << u"End PgDown"_s << 14;
        QTest::addRow("speed: above the top") << u"ampVolSpeedKeys"_s << u"End Right"_s << 15;
    }

    void drawnSlidersTakeTheKeys()
    {
        QFETCH(QString, slider);
        QFETCH(QString, keys);
        QFETCH(int, sent);
        // TB190 shows both sliders; the TB290 page has no speed slider.
        PageRig rig(u"TB190"_s, u"9.9"_s);
        QVERIFY(rig.started && rig.loaded);
        QVERIFY(rig.show(u"AmpSettingScreen"_s, {}, {900, 800}));
        QVERIFY(rig.until([&rig, &slider] { return rig.shows(slider); }));
        QQuickItem *area = rig.screen.find(slider);

        // No screen reader is there to switch accessibility on, so the test does it before asking
        // for the item's node.
        QAccessible::setActive(true);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(area);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::Slider);
        // The expected name is looked up by translation id, so the check does not depend on the
        // language.
        QCOMPARE(node->text(QAccessible::Name),
            qtTrId(slider == u"ampMaxOutputKeys"_s ? "max_output" : "volume_motor_speed_title"));
        QVERIFY(node->valueInterface());
        // The speed is stored 0..15 and drawn 1..16: a reader reads what is drawn.
        const bool speed = slider == u"ampVolSpeedKeys"_s;
        // Added to the stored value to get the one read out: a stored speed of 14 is read as 15,
        // while the output is read as stored.
        const int shownOffset = speed ? 1 : 0;
        QCOMPARE(node->valueInterface()->minimumValue().toInt(), shownOffset);
        QCOMPARE(node->valueInterface()->maximumValue().toInt(), speed ? 16 : 32);
        const QStringList faults = accessibilityFaults(&rig.screen.window);
        // The faults are joined into the message, so one failure lists them all.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        QQuickWindow &window = rig.screen.window;
        window.requestActivate();
        // Activation is asynchronous, and active focus and its ring need an active window, so no
        // key is pressed before it is done.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        bool reached = false;
        // The limit of 60 presses turns an unreachable slider into a failure instead of an endless
        // loop.
        for (int press = 0; press < 60 && !reached; ++press) {
            QTest::keyClick(&window, Qt::Key_Tab);
            reached = window.activeFocusItem() == area;
        }
        QVERIFY2(reached, "Tab does not reach the slider");
        QVERIFY(focusIsDrawn(area));
        // The names are those QKeySequence can parse; PgUp, for instance, becomes Qt::Key_PageUp.
        // keyClick sends press and release, and it is the release that commits the value.
        for (const QString &key : keys.split(u' '))
            QTest::keyClick(&window, Qt::Key(QKeySequence(key)[0].key()));
        // Each key commits its value, and the streamer's answers come back one by one: on a
        // busy machine the answer to the first key can arrive after the last key moved the
        // slider. What counts is the value it settles on.
        int value = -1;
        // `value` lives outside the wait so that the message can tell where the slider stopped.
        QVERIFY2(rig.until([&] {
            value = node->valueInterface()->currentValue().toInt();
            return value == sent + shownOffset;
        }),
            qPrintable(u"the slider settled on %1"_s.arg(value)));
        rig.screen.grab(u"keys_"_s + slider);
        if (speed)
            QCOMPARE(rig.screen.find(u"ampVolSpeedValue"_s)->property("text").toString(),
                QString::number(sent + shownOffset));
        // What was read out is now checked at its source, without the offset: the output in the
        // remote bloc, the speed in the view.
        if (slider == u"ampMaxOutputKeys"_s)
            QVERIFY(
                rig.untilAdvancing([&rig, sent] { return rig.bloc->maxOutputIndex() == sent; }));
        else
            QVERIFY(rig.untilAdvancing([&rig, sent] { return rig.view()->volSpeed() == sent; }));
    }

    void statusPanels_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("panel");
        QTest::newRow("TB190") << u"TB190"_s << u"ampDefaultPanel"_s;
        QTest::newRow("TB290") << u"TB290"_s << u"ampTb290Panel"_s;
    }
    void statusPanels()
    {
        QFETCH(QString, model);
        QFETCH(QString, panel);
        PageRig rig(model);
        QVERIFY(rig.started && rig.loaded);
        // The page gets the model and the address but an empty `ampAllData`, so the panel has to
        // appear without a state handed over by the caller.
        QVERIFY(rig.show(u"AmpCurrentStatusScreen"_s,
            {{u"modelCode"_s, model}, {u"ampAddress"_s, rig.ampIp()},
                {u"ampAllData"_s, QVariant()}},
            {900, 1000}));
        QVERIFY(rig.until([&rig, &panel] { return rig.shows(panel); }));
        rig.screen.grab(u"status_"_s + model);
    }

    // In the remote pages' panel an amplifier page shows one close button: its own.
    void inThePanelOneCloseButton_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addRow("settings") << u"AmpSettingScreen"_s;
        QTest::addRow("status") << u"AmpCurrentStatusScreen"_s;
    }
    void inThePanelOneCloseButton()
    {
        QFETCH(QString, page);
        PageRig rig;
        QVERIFY(rig.started && rig.loaded);
        // The status page takes its amplifier from route arguments; the settings page gets none
        // and relies on the inputs set in the rig.
        const QVariantMap arguments = page == u"AmpCurrentStatusScreen"_s
            ? QVariantMap{{u"modelCode"_s, u"TB190"_s}, {u"ampAddress"_s, rig.ampIp()},
                {u"ampAllData"_s, QVariant()}}
            : QVariantMap{};
        QVERIFY(rig.show(page, arguments, {1134, 800}, true));
        QVERIFY(rig.shows(u"ampSettingClose"_s));
        // The first is the page's own button, the second the panel's, which must give way to it.
        QVERIFY(!rig.shows(u"remoteClose"_s));
        rig.screen.grab(u"in_panel_"_s + page);
    }

    void statusWithoutAnAmplifier()
    {
        PageRig rig;
        QVERIFY(rig.started && rig.loaded);
        // The rig has a loaded amplifier, yet the page must report none: the empty arguments
        // decide, not the link.
        QVERIFY(rig.show(u"AmpCurrentStatusScreen"_s,
            {{u"modelCode"_s, QString()}, {u"ampAddress"_s, QString()},
                {u"ampAllData"_s, QVariant()}},
            {700, 600}));
        QVERIFY(rig.shows(u"ampStatusNotConnected"_s));
    }

    // A panel narrower than its artworks scales them down in proportion; a wide one keeps
    // them at their size.
    void statusArtworksNeverEnlarge_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("scaled");
        // 300 is less than the artwork's 306, so the narrow row has to scale whatever the margins
        // are.
        QTest::newRow("wide") << 1400 << false;
        QTest::newRow("narrow") << 300 << true;
    }
    void statusArtworksNeverEnlarge()
    {
        QFETCH(int, windowWidth);
        QFETCH(bool, scaled);
        PageRig rig(u"TB290"_s);
        QVERIFY(rig.started && rig.loaded);
        QVERIFY(rig.show(u"AmpCurrentStatusScreen"_s,
            {{u"modelCode"_s, u"TB290"_s}, {u"ampAddress"_s, rig.ampIp()},
                {u"ampAllData"_s, QVariant()}},
            {windowWidth, 1000}));
        QVERIFY(rig.until([&rig] { return rig.shows(u"ampTb290Panel"_s); }));
        QQuickItem *art = rig.screen.find(u"ampPreampSwitch"_s);
        QVERIFY(art);
        const double scale = art->property("artScale").toDouble();
        if (scaled) {
            // The width is checked first in both branches, so a changed layout fails here instead
            // of leaving the case untested. The artwork is 306 x 150 at full size; at a width of
            // 153 the scale would be 0.5 and the height 75.
            QVERIFY(art->width() < 306);
            QCOMPARE(scale, art->width() / 306);
            QCOMPARE(art->height(), 150 * scale);
        } else {
            // The item may grow wider than the artwork, but scale and height stay put.
            QVERIFY(art->width() > 306);
            QCOMPARE(scale, 1.0);
            QCOMPARE(art->height(), 150.0);
        }
    }
};

} // namespace orvia::test

using orvia::test::AmpSettingPageTest;
ORVIA_TEST(AmpSettingPageTest)
#include "amp_setting_page_test.moc"
