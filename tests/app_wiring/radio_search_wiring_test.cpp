#include "core/env.h"
#include "fakes/fake_cloud.h"
#include "fakes/test_ca.h"
#include "member_cloud_rig.h"
#include "orvia_one/features/shell/bloc/pc_header_controller.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"
#include "window_clicks.h"

#include <QGuiApplication>
#include <QTest>
#include <QWheelEvent>

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The radio tab of the global search in the running app, with the fake cloud's member signed
// in and the radio cloud in the streamer's menu: the list scrolled down by the wheel stays where
// it was when the user goes to another tab and back, and when they search something else (which
// starts at the top) and then the same again.
class RadioSearchWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theRadioTabKeepsItsScrollAcrossLeavingAndComingBack()
    {
        TestCa ca;
        FakeCloud cloud{&ca};
        QVERIFY(cloud.start());
        const FakeCloud::Account &mina
            = cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s);
        Json &channels = cloud.radioChannels();
        channels = Json::array();
        for (int i = 0; i < 40; ++i)
            channels.push_back(Json{{"id", 1 + i}, {"title", "Harbour " + std::to_string(i)},
                {"url", "https://stream.invalid/" + std::to_string(i)}, {"favorite", false}});
        const Env env(BuildType::Production, cloud.origin());
        ShownApp shown(u"radio_search_wiring_"_s,
            ShownApp::withMenu({u"MUSIC"_s, u"ORVIA_RADIO"_s, u"SETTING"_s}),
            member_cloud_rig::overCloud(cloud, env));
        QVERIFY(shown.started);
        QVERIFY(
            QCoro::waitFor(shown.root().authBloc().blocToLogin(mina.email, u"pw-Mina-1"_s)).data);
        shown.announceMenu();
        QQuickWindow &window = shown.screen->window;
        const auto settled = [&](const std::function<bool()> &done) {
            return shown.rig.settleUntil([&] {
                // The scene's animations (a wheel's flick) run on the test clock.
                shown.rig.clock.advance(20);
                QmlScreenFixture::settle();
                return done();
            });
        };
        // How far down the list shows, from its first row: a list view's origin moves as it
        // lays out rows that came anew above the shown ones.
        const auto offsetOf = [](const QQuickItem *list) {
            return list->property("contentY").toReal() - list->property("originY").toReal();
        };
        const auto first = [&](const QString &name) {
            return [&shown, name]() -> QQuickItem * { return shown.visibleNamed(name).value(0); };
        };

        // A search submitted from the header's box.
        QQuickItem *header = shown.screen->findWhere(
            [](QQuickItem *item) { return item->objectName() == u"header"_s; });
        QVERIFY(header);
        auto *controller
            = qobject_cast<PcHeaderController *>(header->property("controller").value<QObject *>());
        QVERIFY(controller);
        controller->submitText(u"Harbour"_s);
        QVERIFY(settled([&] { return shown.router().path() == u"/global_search"_s; }));
        QVERIFY(clickFoundWhenStill(window, first(u"searchChip_vuruzIrido"_s), settled));
        QQuickItem *list = nullptr;
        QVERIFY(settled([&] {
            list = first(u"radioSearchList"_s)();
            return list && list->property("count").toInt() >= 20
                && list->property("contentHeight").toReal() > 2 * list->height();
        }));

        // Scrolled down by the wheel, as a user scrolls.
        const QPoint inList
            = list->mapToScene(QPointF(list->width() / 2, list->height() / 2)).toPoint();
        // A notch at a time, each flick run out, until the list is well down.
        for (int turn = 0; turn < 40 && offsetOf(list) < 600; ++turn) {
            QWheelEvent wheel(inList, window.mapToGlobal(inList), QPoint(), QPoint(0, -120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // Notches apart in time, as a hand turns the wheel.
            wheel.setTimestamp(ulong(1000 + 500 * turn));
            QGuiApplication::sendEvent(&window, &wheel);
            QVERIFY(settled([&] { return !list->property("moving").toBool(); }));
        }
        QVERIFY(offsetOf(list) >= 600);
        const qreal kept = offsetOf(list);
        shown.screen->grab(u"scrolled"_s);

        // Another tab, and back.
        QVERIFY(clickFoundWhenStill(window, first(u"searchChip_music"_s), settled));
        QVERIFY(settled([&] { return first(u"radioSearchList"_s)() == nullptr; }));
        QVERIFY(clickFoundWhenStill(window, first(u"searchChip_vuruzIrido"_s), settled));
        QVERIFY(settled([&] {
            list = first(u"radioSearchList"_s)();
            return list && !list->property("moving").toBool() && qAbs(offsetOf(list) - kept) < 1;
        }));

        // Another search typed into the header, then the first one again.
        controller->submitText(u"Ferry"_s);
        QVERIFY(settled([&] {
            list = first(u"radioSearchList"_s)();
            return list && offsetOf(list) < 1;
        }));
        controller->submitText(u"Harbour"_s);
        QVERIFY(settled([&] {
            list = first(u"radioSearchList"_s)();
            return list && list->property("count").toInt() >= 20
                && !list->property("moving").toBool() && qAbs(offsetOf(list) - kept) < 1;
        }));
        shown.screen->grab(u"searched_again"_s);
    }
};

} // namespace orvia::test

using orvia::test::RadioSearchWiringTest;
ORVIA_TEST(RadioSearchWiringTest)
#include "radio_search_wiring_test.moc"
