#include "captured_log.h"
#include "core/bloc.h"
#include "core/completer.h"
#include "fake_clock.h"
#include "test_registry.h"

#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

struct WorkState
{
    QString text;

    friend bool operator==(const WorkState &, const WorkState &) = default;
};

// One unit of work: emits "<label>0" at once, then "<label>1" … "<label><steps>" one step
// (stepMs) apart, then answers its reply with its label, or throws when `fails`.
struct Work
{
    QString label;
    int steps = 1;
    int stepMs = 100;
    std::optional<Completer<QString>> reply = {};
    bool fails = false;
};

// The same work under each transformer, as four event types.
struct ConcurrentWork : Work
{
};
struct SequentialWork : Work
{
};
struct RestartableWork : Work
{
};
struct DroppableWork : Work
{
};

struct SetText
{
    QString text;
};

struct Unhandled
{
};

class WorkBloc : public ORVIA_BLOC(WorkState)
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY stateChanged)

public:
    explicit WorkBloc(Clock *clock, QObject *parent = nullptr)
        : Bloc(WorkState{}, parent), m_clock(clock)
    {
        on(&WorkBloc::work<ConcurrentWork>);
        on(&WorkBloc::work<SequentialWork>, sequential());
        on(&WorkBloc::work<RestartableWork>, restartable());
        on(&WorkBloc::work<DroppableWork>, droppable([](const DroppableWork &dropped) {
            safeComplete(dropped.reply, QString());
        }));
        on(&WorkBloc::setText);
    }

    QString text() const { return state().text; }

    // Shared with running handlers, so it outlives the bloc: what ran, and every new state.
    std::shared_ptr<QStringList> trace = std::make_shared<QStringList>();
    QStringList previousStates;
    std::optional<Emitter> keptEmitter;

protected:
    void onStateChanged(const WorkState &previous) override
    {
        previousStates.append(previous.text);
        trace->append(u"state "_s + state().text);
    }

private:
    // Touches nothing of the bloc after its first wait but through the emitter, so it shows
    // the emitter alone keeps a run from reaching a closed or destroyed bloc.
    template<typename Event>
    QCoro::Task<> work(Event event, Emitter emitter)
    {
        const auto log = trace;
        Clock *clock = m_clock;
        log->append(u"start "_s + event.label);
        emitter(WorkState{event.label + u'0'});
        for (int step = 1; step <= event.steps; ++step) {
            co_await clock->delay(std::chrono::milliseconds(event.stepMs));
            emitter(WorkState{event.label + QString::number(step)});
        }
        log->append(u"end "_s + event.label);
        if (event.fails)
            throw std::runtime_error("work failed");
        safeComplete(event.reply, event.label);
    }

    void setText(SetText event, Emitter emitter)
    {
        keptEmitter = emitter;
        emitter(WorkState{event.text});
    }

    Clock *m_clock;
};

namespace {
namespace ORVIA_UNIT {

QStringList statesIn(const QStringList &trace)
{
    QStringList states;
    for (const QString &line : trace) {
        if (line.startsWith(u"state "))
            states.append(line.mid(6));
    }
    return states;
}

// Awaits an answer and keeps what it throws (nothing: an empty text), holding no copy of the
// completer, so that the completer can be dropped with the event that carries it.
QCoro::Task<> catchFailure(QCoro::Task<QString> answer, QString &failure)
{
    try {
        co_await answer;
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
}

const QString AbandonedText = QString::fromUtf8(AbandonedCompleterError().what());

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class BlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_log.emplace(); }
    void cleanup() { m_log.reset(); }

    void restartableKeepsOnlyTheNewestRunsStates()
    {
        FakeClock clock;
        WorkBloc bloc(&clock);
        QSignalSpy changes(&bloc, &WorkBloc::stateChanged);

        bloc.add(RestartableWork{{.label = u"a"_s, .steps = 2}});
        clock.advance(50);
        bloc.add(RestartableWork{{.label = u"b"_s, .steps = 2}});
        clock.advance(50);
        bloc.add(RestartableWork{{.label = u"c"_s, .steps = 2}});
        clock.advance(1'000);

        // a and b run to their end, but nothing of theirs lands after the next event came.
        QCOMPARE(statesIn(*bloc.trace), (QStringList{u"a0"_s, u"b0"_s, u"c0"_s, u"c1"_s, u"c2"_s}));
        QVERIFY(bloc.trace->contains(u"end a"_s));
        QVERIFY(bloc.trace->contains(u"end b"_s));
        QCOMPARE(changes.count(), 5);
        QCOMPARE(bloc.state().text, u"c2"_s);
    }

    void droppableHandsEventsArrivingDuringARunToTheHook()
    {
        FakeClock clock;
        WorkBloc bloc(&clock);
        const Completer<QString> first;
        const Completer<QString> dropped;
        const Completer<QString> afterwards;

        bloc.add(DroppableWork{{.label = u"a"_s, .steps = 2, .reply = first}});
        clock.advance(150);
        bloc.add(DroppableWork{{.label = u"b"_s, .reply = dropped}});
        QVERIFY(dropped.isCompleted());
        QVERIFY(!first.isCompleted());
        clock.advance(50);
        QVERIFY(first.isCompleted());

        bloc.add(DroppableWork{{.label = u"c"_s, .reply = afterwards}});
        clock.advance(100);
        QCOMPARE(*bloc.trace,
            (QStringList{u"start a"_s, u"state a0"_s, u"state a1"_s, u"state a2"_s, u"end a"_s,
                u"start c"_s, u"state c0"_s, u"state c1"_s, u"end c"_s}));
        QCOMPARE(QCoro::waitFor(dropped.future()), QString());
        QCOMPARE(QCoro::waitFor(first.future()), u"a"_s);
        QCOMPARE(QCoro::waitFor(afterwards.future()), u"c"_s);
    }

    void sequentialStartsEachRunAfterThePreviousEnds()
    {
        FakeClock clock;
        WorkBloc bloc(&clock);
        bloc.add(SequentialWork{{.label = u"a"_s, .steps = 2}});
        bloc.add(SequentialWork{{.label = u"b"_s, .steps = 1, .stepMs = 10}});
        bloc.add(SequentialWork{{.label = u"c"_s, .steps = 0}});

        clock.advance(150);
        QVERIFY(!bloc.trace->contains(u"start b"_s));
        clock.advance(1'000);
        QCOMPARE(*bloc.trace,
            (QStringList{u"start a"_s, u"state a0"_s, u"state a1"_s, u"state a2"_s, u"end a"_s,
                u"start b"_s, u"state b0"_s, u"state b1"_s, u"end b"_s, u"start c"_s, u"state c0"_s,
                u"end c"_s}));
    }

    void sequentialGoesOnAfterAFailedRun()
    {
        FakeClock clock;
        WorkBloc bloc(&clock);
        bloc.add(SequentialWork{{.label = u"a"_s, .fails = true}});
        bloc.add(SequentialWork{{.label = u"b"_s, .steps = 0}});
        clock.advance(100);

        QVERIFY(bloc.trace->contains(u"end b"_s));
        QCOMPARE(m_log->lines().size(), 1);
        QVERIFY2(m_log->lines().first().contains(
                     u"[caught] [bloc] test::WorkBloc.test::SequentialWork | work failed"),
            qPrintable(m_log->lines().first()));
    }

    void concurrentRunsInterleave()
    {
        FakeClock clock;
        WorkBloc bloc(&clock);
        bloc.add(ConcurrentWork{{.label = u"a"_s, .steps = 2, .stepMs = 100}});
        bloc.add(ConcurrentWork{{.label = u"b"_s, .steps = 2, .stepMs = 60}});
        clock.advance(1'000);
        QCOMPARE(statesIn(*bloc.trace),
            (QStringList{u"a0"_s, u"b0"_s, u"b1"_s, u"a1"_s, u"b2"_s, u"a2"_s}));
    }

    void emitEqualToTheCurrentStateIsNotDelivered_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("previous");
        QTest::addRow("the initial state") << QStringList{QString()} << QStringList{};
        QTest::addRow("the same twice") << QStringList{u"x"_s, u"x"_s} << QStringList{QString()};
        QTest::addRow("back and forth")
            << QStringList{u"x"_s, u"y"_s, u"x"_s} << QStringList{QString(), u"x"_s, u"y"_s};
    }
    void emitEqualToTheCurrentStateIsNotDelivered()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, previous);
        FakeClock clock;
        WorkBloc bloc(&clock);
        QSignalSpy changes(&bloc, &WorkBloc::stateChanged);
        for (const QString &text : std::as_const(texts))
            bloc.add(SetText{text});
        QCOMPARE(changes.count(), previous.size());
        QCOMPARE(bloc.previousStates, previous);
        QCOMPARE(bloc.state().text, texts.last());
    }

    void emitterKeptPastItsHandlerIsDone()
    {
        FakeClock clock;
        WorkBloc bloc(&clock);
        bloc.add(SetText{u"x"_s});
        QVERIFY(bloc.keptEmitter->isDone());
        (*bloc.keptEmitter)(WorkState{u"late"_s});
        QCOMPARE(bloc.state().text, u"x"_s);
        QCOMPARE(m_log->lines().size(), 1);
        QVERIFY(m_log->lines().first().contains(u"emit after its handler returned"));
    }

    void closeDropsLaterEmitsAndEvents()
    {
        FakeClock clock;
        WorkBloc bloc(&clock);
        QSignalSpy changes(&bloc, &WorkBloc::stateChanged);
        QString failure;
        QCoro::Task<> waiter;
        bloc.add(SequentialWork{{.label = u"a"_s, .steps = 2}});
        {
            const Completer<QString> reply;
            waiter = catchFailure(reply.future(), failure);
            bloc.add(SequentialWork{{.label = u"b"_s, .reply = reply}});
        }
        clock.advance(100);
        QCOMPARE(changes.count(), 2);

        bloc.close();
        QVERIFY(bloc.isClosed());
        bloc.add(SetText{u"after close"_s});
        clock.advance(1'000);

        QCOMPARE(changes.count(), 2);
        QCOMPARE(bloc.state().text, u"a1"_s);
        QVERIFY(bloc.trace->contains(u"end a"_s));
        QVERIFY(!bloc.trace->contains(u"start b"_s));
        // The waiting event was dropped with its reply: its waiter is not left hanging.
        QCOMPARE(failure, AbandonedText);
        bloc.close();
    }

    void destroyedWhileHandlersAreSuspended()
    {
        FakeClock clock;
        auto *bloc = new WorkBloc(&clock);
        const QPointer<WorkBloc> guard(bloc);
        const auto trace = bloc->trace;
        QString failure;
        QCoro::Task<> waiter;
        bloc->add(RestartableWork{{.label = u"a"_s, .steps = 2}});
        bloc->add(ConcurrentWork{{.label = u"b"_s, .steps = 3}});
        bloc->add(SequentialWork{{.label = u"c"_s, .steps = 2}});
        {
            const Completer<QString> reply;
            waiter = catchFailure(reply.future(), failure);
            bloc->add(SequentialWork{{.label = u"d"_s, .reply = reply}});
        }
        clock.advance(150);

        delete bloc;
        QVERIFY(!guard);
        clock.advance(1'000);

        QCOMPARE(
            statesIn(*trace), (QStringList{u"a0"_s, u"b0"_s, u"c0"_s, u"a1"_s, u"b1"_s, u"c1"_s}));
        QVERIFY(trace->contains(u"end a"_s));
        QVERIFY(trace->contains(u"end b"_s));
        QVERIFY(trace->contains(u"end c"_s));
        QVERIFY(!trace->contains(u"start d"_s));
        QCOMPARE(failure, AbandonedText);
    }

    void eventWithoutHandlerIsLoggedAndIgnored()
    {
        FakeClock clock;
        WorkBloc bloc(&clock);
        bloc.add(Unhandled{});
        QCOMPARE(m_log->lines().size(), 1);
        QVERIFY2(m_log->lines().first().contains(u"[bloc] test::WorkBloc has no handler for "
                                                 u"test::Unhandled"),
            qPrintable(m_log->lines().first()));
    }

    void secondHandlerForOneEventTypeIsRefused()
    {
        class TwiceBloc : public Bloc<WorkState>
        {
        public:
            TwiceBloc() : Bloc(WorkState{})
            {
                on<SetText>([](SetText, Emitter) {});
                on<SetText>([](SetText, Emitter) {});
            }
        };
        QVERIFY_THROWS_EXCEPTION(std::logic_error, (void)TwiceBloc());
    }

    void qmlSeesStateThroughPropertiesNotifiedByStateChanged()
    {
        FakeClock clock;
        WorkBloc bloc(&clock);
        const QMetaProperty text
            = bloc.metaObject()->property(bloc.metaObject()->indexOfProperty("text"));
        QVERIFY(text.isValid());
        QCOMPARE(text.notifySignal().name(), QByteArray("stateChanged"));
        bloc.add(SetText{u"shown"_s});
        QCOMPARE(text.read(&bloc).toString(), u"shown"_s);
    }

private:
    std::optional<CapturedLog> m_log;
};

} // namespace orvia::test

using orvia::test::BlocTest;
ORVIA_TEST(BlocTest)
#include "bloc_test.moc"
