/*
 * Checks that a home section shows only the newest answer of each kind of reload, by holding
 * loader answers back and letting them go in a scripted order. A published event makes the
 * bindings call a loader, whose coroutine stops at a gate of its own; opening the gate lets the
 * answer go on towards `apply`, which logs the title. Bindings must be attached before events are
 * published, and the event loop must run before a gate is opened, because the gate exists only
 * once its loader was called.
 */
#include "core/event_controller.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/home_section_refresh_bindings.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QTest>

#include <map>
#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// Holds back one answer of a loader until the test lets it go.
class AnswerGate : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void released();
};

namespace {
namespace ORVIA_UNIT {

// A loader whose n-th answer (from 1) waits for gate n and then gives the module named in
// `answers` ("" empty, "!" a failure).
struct HeldLoader
{
    QStringList answers = {};
    // Kept after release too, so a gate outlives the coroutine step that waits on it.
    std::map<int, std::unique_ptr<AnswerGate>> gates = {};
    int calls = 0;

    // The returned function captures `this`: the loader must neither move nor die while the
    // bindings can still call it.
    HomeSectionRefreshBindings::Loader loader()
    {
        return [this] { return answer(++calls); };
    }
    QCoro::Task<QList<ContentModule>> answer(int n)
    {
        // QCoro tasks start running when called, so the gate is already in the map when the loader
        // call returns.
        AnswerGate *gate = (gates[n] = std::make_unique<AnswerGate>()).get();
        // Call n reads entry n - 1; a call beyond the list gets an empty string, hence an empty
        // answer.
        const QString text = answers.value(n - 1);
        co_await qCoro(gate, &AnswerGate::released);
        if (text == u"!"_s)
            throw std::runtime_error("load failed");
        if (text.isEmpty())
            co_return QList<ContentModule>{};
        co_return QList<ContentModule>{ContentModule{.title = text}};
    }
    // `at` throws if call n never happened, so a script cannot quietly release an answer that
    // nobody asked for.
    void release(int n) { Q_EMIT gates.at(n)->released(); }
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class HomeSectionBindingsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Answers released in the order given; what the screen got.
    void onlyTheNewestAnswerOfAKindIsApplied_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("release"); // "p<n>" or "r<n>"
        QTest::addColumn<QStringList>("applied");

        const QStringList twoPlaylists{u"playlists"_s, u"playlists"_s};
        // The older answer lost once the newer reload started, whenever it comes.
        QTest::newRow("both pending, in order")
            << twoPlaylists << QStringList{u"old"_s, u"new"_s} << QStringList{u"p1"_s, u"p2"_s}
            << QStringList{u"new"_s};
        QTest::newRow("reverse order") << twoPlaylists << QStringList{u"old"_s, u"new"_s}
                                       << QStringList{u"p2"_s, u"p1"_s} << QStringList{u"new"_s};
        QTest::newRow("empty keeps the screen") << QStringList{u"playlists"_s} << QStringList{u""_s}
                                                << QStringList{u"p1"_s} << QStringList{};
        QTest::newRow("failure keeps the screen")
            << QStringList{u"playlists"_s} << QStringList{u"!"_s} << QStringList{u"p1"_s}
            << QStringList{};
        // With r1 released before p1, "recent" is applied first and "mine" must still follow; one
        // "newest" counter shared by both kinds would drop "mine".
        QTest::newRow("kinds do not overtake each other")
            << QStringList{u"playlists"_s, u"recent"_s} << QStringList{u"mine"_s}
            << QStringList{u"r1"_s, u"p1"_s} << QStringList{u"recent"_s, u"mine"_s};
    }
    void onlyTheNewestAnswerOfAKindIsApplied()
    {
        QFETCH(QStringList, events);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, release);
        QFETCH(QStringList, applied);

        EventController bus;
        HeldLoader playlists{.answers = answers};
        HeldLoader recent{.answers = {u"recent"_s}};
        QStringList seen;
        // Declared after the bus, the loaders and `seen`, so it is destroyed before the things it
        // refers to.
        HomeSectionRefreshBindings bindings({.events = bus,
            .loadMyPlaylists = playlists.loader(),
            .loadRecent = recent.loader(),
            .apply = [&seen](const QList<ContentModule> &modules) {
                // `first` needs a non-empty list, so this relies on the bindings not applying an
                // empty answer.
                seen.append(modules.first().title);
            }});
        bindings.attach();
        for (const QString &event : events) {
            if (event == u"playlists"_s)
                bus.publish(HomeMyPlaylistRefreshRequestedEvent{});
            else
                bus.publish(RecentModulesFetchedEvent{});
        }
        QCoreApplication::processEvents();
        // "p2" opens gate 2 of the playlists loader; the numbers count calls per loader, not
        // events.
        for (const QString &step : release) {
            (step.startsWith(u'p') ? playlists : recent).release(step.mid(1).toInt());
            // Running the loop after each step lets that answer land before the next is released,
            // so `seen` keeps the order.
            QCoreApplication::processEvents();
        }
        QCOMPARE(seen, applied);
    }

    // After dispose the events reload nothing.
    void disposedBindingsHearNothing()
    {
        EventController bus;
        HeldLoader playlists;
        HeldLoader recent;
        HomeSectionRefreshBindings bindings({.events = bus,
            .loadMyPlaylists = playlists.loader(),
            .loadRecent = recent.loader(),
            .apply = [](const QList<ContentModule> &) {}});
        bindings.attach();
        bindings.dispose();
        bus.publish(HomeMyPlaylistRefreshRequestedEvent{});
        bus.publish(RecentModulesFetchedEvent{});
        QCoreApplication::processEvents();
        // Neither count can be negative, so a sum of 0 means that neither loader was called.
        QCOMPARE(playlists.calls + recent.calls, 0);
    }
};

} // namespace orvia::test

using orvia::test::HomeSectionBindingsTest;
// The class and its slots live in a .cpp, so the moc output has to be included below for the
// meta-object code to be built.
ORVIA_TEST(HomeSectionBindingsTest)
#include "home_section_bindings_test.moc"
