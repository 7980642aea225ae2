#include "amp_setting_view_rig.h"
#include "orvia_one/features/remote/bloc/remote_screens.h"
#include "orvia_one/router/stack_view_follower.h"
#include "qml_screen_fixture.h"
#include "remote_page_helpers.h"
#include "test_registry.h"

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

struct PageRig : AmpSettingViewRig
{
    explicit PageRig(const QString &model = u"TB190"_s, const QString &latest = u"0.1"_s)
        : AmpSettingViewRig(model, latest)
    {
        screens.setAmpSettingInputs(inputs());
    }
    ~PageRig()
    {
        screen.root.reset();
        QmlScreenFixture::settle();
    }

    // `inPanel`: in the remote pages' floating panel rather than alone.
    [[nodiscard]] QQuickItem *show(
        const QString &name, QVariantMap properties, QSize size, bool inPanel = false)
    {
        const UrlRouter::ScreenPage page = screens.screenPages().value(name);
        properties.insert(page.properties);
        // The router hands a screen its listed arguments, not the list.
        properties.remove(QString::fromLatin1(ScreenRouteArgumentsKey));
        QQuickItem *scene = screen.loadText(inPanel ? AmpPanelScene : AmpPageScene,
            QUrl(u"qrc:/test/AmpPageScene.qml"_s),
            {{u"page"_s, QUrl(page.file)}, {u"pageProperties"_s, properties},
                {u"dialogs"_s, QVariant::fromValue<QObject *>(&dialogs)}},
            size);
        if (!scene)
            return nullptr;
        drain();
        (void)untilAdvancing([] { return false; }, std::chrono::milliseconds(300));
        QmlScreenFixture::settle();
        return scene;
    }
    [[nodiscard]] bool shows(const QString &name) const { return showsItem(screen, name); }
    [[nodiscard]] AmpSettingView *view() const
    {
        QQuickItem *page = screen.find(u"ampSettingPage"_s);
        return page ? page->property("view").value<AmpSettingView *>() : nullptr;
    }
    template<typename Open>
    bool grabDialog(const QString &name, Open &&open)
    {
        return grabOpenedDialog(
            screen, name, std::forward<Open>(open), [this] { return dialogOpens(); },
            [this] { (void)until([] { return false; }); });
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
        PageRig rig(u"TB190"_s, u"9.9"_s);
        QVERIFY(rig.started && rig.loaded);
        QVERIFY(rig.show(u"AmpSettingScreen"_s, {}, {900, 800}));
        QVERIFY(rig.view());
        QVERIFY(rig.until([&rig] { return rig.shows(u"ampUpdateButton"_s); }));
        QVERIFY(rig.shows(u"ampVolSpeedSlider"_s));
        QVERIFY(rig.shows(u"ampRowPureLock"_s));
        QVERIFY(rig.shows(u"ampRowFuncMode"_s));
        QVERIFY(!rig.shows(u"ampRowArrow"_s));
        auto *popup = rig.screen.find(u"ampSettingPopup"_s);
        QCOMPARE(QSizeF(popup->width(), popup->height()), QSizeF(800, 750));
        rig.screen.grab(u"tb190"_s);
        QVERIFY(rig.grabDialog(u"auto_power_off"_s, [&rig] { rig.view()->openAutoShutdown(); }));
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
        PageRig rig(u"TB290"_s);
        QVERIFY(rig.started && rig.loaded);
        QVERIFY(rig.show(u"AmpSettingScreen"_s, {}, {700, 600}));
        QVERIFY(rig.until([&rig] { return rig.shows(u"ampRowApo"_s); }));
        QVERIFY(!rig.shows(u"ampVolSpeedSlider"_s));
        QVERIFY(!rig.shows(u"ampRowPureLock"_s));
        QVERIFY(!rig.shows(u"ampRowFuncMode"_s));
        QVERIFY(!rig.shows(u"ampUpdateButton"_s));
        auto *popup = rig.screen.find(u"ampSettingPopup"_s);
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
        QCOMPARE(rig.screen.findWhere([bar](QQuickItem *item) {
            return item->objectName() == u"ampMaxOutputTick"_s && item->x() > bar->width() - 2;
        }) != nullptr,
            true);
        const QPoint middle
            = bar->mapToScene(QPointF(bar->width() / 2, bar->height() / 2)).toPoint();
        QTest::mousePress(&rig.screen.window, Qt::LeftButton, {}, middle);
        QCOMPARE(rig.screen.find(u"ampMaxOutputValue"_s)->property("text").toString(), u"-20dB"_s);
        QTest::mouseRelease(&rig.screen.window, Qt::LeftButton, {}, middle);
        QVERIFY(rig.untilAdvancing([&rig] { return rig.bloc->maxOutputIndex() == -20; }));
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
        const QVariantMap arguments = page == u"AmpCurrentStatusScreen"_s
            ? QVariantMap{{u"modelCode"_s, u"TB190"_s}, {u"ampAddress"_s, rig.ampIp()},
                {u"ampAllData"_s, QVariant()}}
            : QVariantMap{};
        QVERIFY(rig.show(page, arguments, {1134, 800}, true));
        QVERIFY(rig.shows(u"ampSettingClose"_s));
        QVERIFY(!rig.shows(u"remoteClose"_s));
        rig.screen.grab(u"in_panel_"_s + page);
    }

    void statusWithoutAnAmplifier()
    {
        PageRig rig;
        QVERIFY(rig.started && rig.loaded);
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
            QVERIFY(art->width() < 306);
            QCOMPARE(scale, art->width() / 306);
            QCOMPARE(art->height(), 150 * scale);
        } else {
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
