/*
 * Renders the remote's QML page inside the router's overlay and checks what is visible, over the
 * fake streamer and amplifier of the rig it extends. A test prepares the rig's link, connection or
 * volume, calls show(), waits until the page has a controller and the state has stopped loading,
 * and only then looks items up by object name. Actions go through the controller the page itself
 * holds, and dialogs are answered through the rig's dialog service. Checks of text and layout sit
 * beside grabs of the rendered scene.
 */
#include "orvia_one/features/remote/bloc/remote_screens.h"
#include "qml_screen_fixture.h"
#include "remote_control_rig.h"
#include "remote_page_helpers.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The remote's page in the router's floating panel over a page of the shell, with the app's
// dialogs drawn over both, as the app draws them.
const QByteArray PanelOverAPage = R"(
import QtQuick
import Ui.Kit

Item {
    id: scene

    required property QtObject remoteScreens
    required property DialogService dialogs

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Loader {
        anchors.fill: parent
        Component.onCompleted: setSource("qrc:/Orvia/App/Router/RemoteControlOverlayPage.qml", {
            router: scene,
            screen: "RemoteControlScreen",
            screenSource: "qrc:/Orvia/Features/Remote/RemoteControlScreen.qml",
            screenProperties: { remoteScreens: scene.remoteScreens }
        })
    }

    DialogHost {
        anchors.fill: parent
        service: scene.dialogs
    }
}
)";

struct PanelRig : RemoteControlRig
{
    explicit PanelRig(const QString &model = u"TB190"_s) : RemoteControlRig(model)
    {
        // inputs() copies the bloc and volumeKeys pointers at this moment, so a later change of
        // volumeKeys does not reach the page. The connection is a callback, so a test may still
        // edit rig.connection or connected afterwards.
        screens.setInputs(inputs());
    }
    ~PanelRig()
    {
        // The scene goes first, while the screens and the base rig's dialogs it was handed still
        // exist; members and base are destroyed only after this body.
        screen.root.reset();
        QmlScreenFixture::settle();
    }

    [[nodiscard]] QQuickItem *show(QSize size)
    {
        QQuickItem *scene = screen.loadText(PanelOverAPage, QUrl(u"qrc:/test/PanelOverAPage.qml"_s),
            {{u"remoteScreens"_s, QVariant::fromValue<QObject *>(&screens)},
                {u"dialogs"_s, QVariant::fromValue<QObject *>(&dialogs)}},
            size);
        // Null means that the text did not load, the screen did not appear within the wait, or the
        // rig did not settle. The controller and the loaded state are not awaited here, so callers
        // wait for them.
        if (!scene || !until([this] { return screen.find(u"remoteScreen"_s) != nullptr; })
            || !settled())
            return nullptr;
        QmlScreenFixture::settle();
        return scene;
    }
    [[nodiscard]] RemoteControlScreen *controller() const
    {
        QQuickItem *page = screen.find(u"remoteControlPage"_s);
        return page ? page->property("controller").value<RemoteControlScreen *>() : nullptr;
    }
    [[nodiscard]] bool shows(const QString &name) const { return showsItem(screen, name); }

    template<typename Open>
    bool grabDialog(const QString &name, Open &&open)
    {
        // dialogOpens() is satisfied by any open dialog, so an earlier one must be closed before
        // the next grab. The result of settled() is dropped, so it cannot fail the grab by itself.
        return grabOpenedDialog(
            screen, name, std::forward<Open>(open), [this] { return dialogOpens(); },
            [this] {
                (void)settled();
                QmlScreenFixture::settle();
            });
    }

    RemoteScreens screens;
    // Hides the base rig's screen() method: the tests use the page's own controller, not the one
    // that method would create. Declared after screens, so it is destroyed before them.
    QmlScreenFixture screen{u"remote_control_"_s, clock};
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The remote's page as a user sees it in its panel: with a TB190 linked and without an
// amplifier, wide and narrow, and its input knob and sleep-timer dialogs.
class RemoteControlPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itIsTheRemoteControlScreensPage()
    {
        RemoteScreens screens;
        QVERIFY(screens.screenPages().contains(u"RemoteControlScreen"_s));
    }

    void withATb190BothCardsAndTheAmplifierTilesShow()
    {
        PanelRig rig;
        QVERIFY(rig.started);
        rig.player.setVolume(35);
        QVERIFY(rig.show({1200, 1000}));
        QVERIFY(rig.until([&] { return rig.controller() != nullptr; }));
        QVERIFY(rig.until([&] { return rig.controller()->isAmpLinked(); }));
        QVERIFY(rig.until([&] { return !rig.state().isLoading; }));
        QmlScreenFixture::settle();
        QVERIFY(rig.shows(u"ampVolumeCard"_s));
        QVERIFY(rig.shows(u"remoteAmpTileRow"_s));
        QVERIFY(rig.shows(u"remoteTileDot"_s));
        QVERIFY(!rig.shows(u"ampPowerOffStatus"_s));
        QQuickItem *panel = rig.screen.find(u"remotePanel"_s);
        // A window 1200 wide leaves the panel at no more than 950, while one 900 wide gives it
        // 880, as the narrow test checks.
        QVERIFY(panel->width() <= 950);
        QCOMPARE(panel->y(), 50.0);
        rig.screen.grab(u"tb190_wide"_s);

        QVERIFY(rig.grabDialog(u"input_knob"_s, [&] { rig.controller()->openAmpInput(); }));
        QVERIFY(rig.screen.find(u"ampSourceOption4"_s));
        rig.dialog()->cancel();
    }

    void withoutAnAmplifierItsCardSaysSo()
    {
        PanelRig rig;
        QVERIFY(rig.started);
        rig.link().connectAmp = nullptr;
        QVERIFY(rig.show({1200, 800}));
        QVERIFY(rig.until([&] { return rig.controller() && !rig.state().isLoading; }));
        QVERIFY(rig.settled());
        QmlScreenFixture::settle();
        QVERIFY(rig.shows(u"ampPowerOffStatus"_s));
        QVERIFY(!rig.shows(u"ampVolumeCard"_s));
        QVERIFY(!rig.shows(u"remoteAmpTileRow"_s));
        auto *banner = qobject_cast<QQuickItem *>(rig.screen.find(u"remoteVersionText"_s));
        QCOMPARE(banner->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
        rig.screen.grab(u"no_amp_wide"_s);

        QVERIFY(rig.grabDialog(u"sleep_timer"_s, [&] { rig.controller()->openTimer(); }));
        // Counted from Off at index 0, so index 3 is 30 minutes, the option sent as 4.
        QCOMPARE(rig.dialog()->optionLabels().at(3), u"30 min"_s);
        rig.dialog()->cancel();
    }

    // The streamer's volume card is titled by the streamer's model, and a streamer that names
    // none is titled as it is named elsewhere: by its name, else by its address.
    void theStreamerVolumeCardIsAlwaysTitled_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shot");
        QTest::addRow("the model") << u" W20 "_s << u"Living Room"_s << u"W20"_s << u"by_model"_s;
        QTest::addRow("no model: the name")
            << QString() << u"Living Room"_s << u"Living Room"_s << u"by_name"_s;
        QTest::addRow("blank model and name: the address")
            << u"  "_s << u" "_s << u"address"_s << u"by_address"_s;
    }
    void theStreamerVolumeCardIsAlwaysTitled()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, shot);
        PanelRig rig;
        QVERIFY(rig.started);
        rig.connection.type = type;
        rig.connection.name = name;
        // The data rows are written before a rig exists, so "address" is only a marker, swapped
        // here for the fake streamer's own address. The check that follows keeps an empty address
        // from matching an untitled card.
        if (title == u"address"_s)
            title = rig.connection.ip.value_or(QString()).trimmed();
        QVERIFY(!title.isEmpty());
        QVERIFY(rig.show({1200, 800}));
        QVERIFY(rig.until([&] { return rig.controller() && !rig.state().isLoading; }));
        QmlScreenFixture::settle();
        QQuickItem *card = rig.screen.find(u"streamerVolumeCard"_s);
        QVERIFY(card);
        // Searched inside this card, so an item of the same name elsewhere in the scene cannot be
        // taken for its title.
        QQuickItem *shown = QmlScreenFixture::findIn(
            card, [](QQuickItem *item) { return item->objectName() == u"volumeCardTitle"_s; });
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(shown->property("text").toString(), title);
        QCOMPARE(card->property("title").toString(), title);
        rig.screen.grab(u"streamer_card_"_s + shot);
    }

    void aNarrowWindowStacksTheColumns()
    {
        PanelRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.show({900, 700}));
        QVERIFY(rig.until([&] { return rig.controller() && !rig.state().isLoading; }));
        QmlScreenFixture::settle();
        QQuickItem *right = rig.screen.find(u"remoteRightColumn"_s);
        // Positions are relative to the parent: x at 0 with y above 0 means the right column
        // starts at the left edge, further down, instead of beside the other column.
        QCOMPARE(right->x(), 0.0);
        QVERIFY(right->y() > 0);
        QCOMPARE(rig.screen.find(u"remotePanel"_s)->width(), 880.0);
        rig.screen.grab(u"tb190_narrow"_s);
    }
};

} // namespace orvia::test

using orvia::test::RemoteControlPageTest;
ORVIA_TEST(RemoteControlPageTest)
#include "remote_control_page_test.moc"
