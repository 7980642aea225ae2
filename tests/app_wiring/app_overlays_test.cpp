#include "core/event_controller.h"
#include "core/json.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "startup/startup_rig.h"
#include "test_registry.h"
#include "ui_kit/app_clock.h"
#include "ui_kit/custom_noti_overlay_controller.h"
#include "ui_kit/toast_bloc.h"
#include "ui_kit/toast_overlay_controller.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace app_overlays_test_detail {

// The app object over a finished start-up (no window), its overlays drawn in an offscreen
// window as the root screen draws them.
struct AppOverlays
{
    AppOverlays()
    {
        started = !rig.run().hasFailed();
        if (!started)
            return;
        app = std::make_unique<OrviaOneLiteApp>(rig.appInputs(rig.startUp->dependencies().get()));
        engine.addImportPath(u"qrc:/"_s);
        AppClock::install(engine, Clock::instance());
        QQmlComponent component(&engine);
        component.setData(R"(
import QtQuick
import Ui.Kit
Item {
    id: scene
    required property ToastOverlayController toasts
    required property CustomNotiOverlayController notices
    ToastOverlay { anchors.fill: parent; controller: scene.toasts }
    CustomNotiOverlay { anchors.fill: parent; controller: scene.notices }
}
)",
            QUrl());
        scene.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{u"toasts"_s, QVariant::fromValue<QObject *>(&app->toastOverlay())},
                {u"notices"_s, QVariant::fromValue<QObject *>(&app->customNotiOverlay())}})));
        if (!scene) {
            qWarning().noquote() << component.errorString();
            started = false;
            return;
        }
        window.resize(800, 600);
        scene->setSize(window.size());
        scene->setParentItem(window.contentItem());
        window.show();
    }

    ~AppOverlays()
    {
        scene.reset();
        app.reset();
    }

    EventController &events() { return rig.serviceLocator.get<EventController>(); }
    OverlaySuppressionRegistry &registry()
    {
        return rig.serviceLocator.get<OverlaySuppressionRegistry>();
    }

    void settle()
    {
        rig.clock.settle();
        QCoreApplication::processEvents();
    }

    QQuickItem *find(const QString &name) const { return scene->findChild<QQuickItem *>(name); }

    // The toast as drawn: its text, or "" when no bubble shows.
    QString shownToast() const
    {
        return find(u"toastBubble"_s)->isVisible()
            ? find(u"toastText"_s)->property("text").toString()
            : QString();
    }

    // The custom notice as drawn: its message, or "" when it is not shown.
    QString shownNotice() const
    {
        const QQuickItem *notice = find(u"customNotice"_s);
        return notice->isVisible() ? notice->property("message").toString() : QString();
    }

    StartupRig rig;
    bool started = false;
    std::unique_ptr<OrviaOneLiteApp> app;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> scene;
};

DeviceNotiEvent deviceNoti(const QString &code, const char *body)
{
    return DeviceNotiEvent{.messageType = code, .body = *parseJson(QByteArray(body))};
}

} // namespace app_overlays_test_detail

using namespace app_overlays_test_detail;

// The toasts and notices the app object draws over the window, fed by what the root wires to
// the app's bus.
class AppOverlaysTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What the streamer and the device switch publish on the app's bus reaches the window.
    void deviceEventsReachTheOverlays_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("notice");

        // A code of "reconnected" stands for the reconnection event with the body as its label.
        QTest::addRow("streamer toast")
            << u"show_toast_noti"_s << R"({"dataObj":{"message":"Playlist saved"}})"_ba
            << u"Playlist saved"_s << QString();
        QTest::addRow("streamer toast as a plain text")
            << u"show_toast_noti"_s << R"({"dataObj":"Volume is fixed"})"_ba << u"Volume is fixed"_s
            << QString();
        QTest::addRow("streamer toast without a message")
            << u"show_toast_noti"_s << R"({"dataObj":{"title":"x"}})"_ba << QString() << QString();
        QTest::addRow("reconnection") << u"reconnected"_s << "  Living Room "_ba
                                      << u"Living Room device_connect_sucess"_s << QString();
        QTest::addRow("reconnection without a name")
            << u"reconnected"_s << "   "_ba << QString() << QString();
        QTest::addRow("custom notice")
            << u"show_custom_noti"_s << R"({"dataObj":"The streamer restarts at 3 am."})"_ba
            << QString() << u"The streamer restarts at 3 am."_s;
        QTest::addRow("another code")
            << u"volume"_s << R"({"dataObj":"40"})"_ba << QString() << QString();
    }

    void deviceEventsReachTheOverlays()
    {
        QFETCH(QString, code);
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        QFETCH(QString, notice);
        AppOverlays f;
        QVERIFY(f.started);

        if (code == u"reconnected"_s)
            f.events().publish(DeviceReconnectedEvent{.label = QString::fromUtf8(body)});
        else
            f.events().publish(deviceNoti(code, body.constData()));
        f.settle();
        QCOMPARE(f.shownToast(), toast);
        QCOMPARE(f.shownNotice(), notice);
    }

    // The device error page hides the streamer's toasts and notices but not the reconnection
    // toast; the notice shows once the page goes. A toast repeated within 2.5 s shows once.
    void deviceErrorPageHoldsBackWhatTheBusBrings()
    {
        AppOverlays f;
        QVERIFY(f.started);
        const DeviceNotiEvent saved
            = deviceNoti(u"show_toast_noti"_s, R"({"dataObj":{"message":"Playlist saved"}})");
        f.events().publish(saved);
        f.settle();
        const int shown = f.app->toastBloc().sequence();
        f.rig.clock.advance(2'000);
        f.events().publish(saved);
        f.settle();
        QCOMPARE(f.app->toastBloc().sequence(), shown);

        f.registry().add(u"device_error"_s);
        f.settle();
        f.events().publish(deviceNoti(u"show_toast_noti"_s, R"({"dataObj":"Queue cleared"})"));
        f.settle();
        QCOMPARE(f.app->toastBloc().state().message, u"Queue cleared"_s);
        QCOMPARE(f.shownToast(), QString());
        f.events().publish(deviceNoti(u"show_custom_noti"_s, R"({"dataObj":"Update ready"})"));
        f.events().publish(DeviceReconnectedEvent{.label = u"Living Room"_s});
        f.settle();
        QCOMPARE(f.shownToast(), u"Living Room device_connect_sucess"_s);
        QCOMPARE(f.shownNotice(), QString());

        f.registry().remove(u"device_error"_s);
        f.settle();
        QCOMPARE(f.shownNotice(), u"Update ready"_s);
    }
};

ORVIA_TEST(AppOverlaysTest)

} // namespace orvia::test

#include "app_overlays_test.moc"
