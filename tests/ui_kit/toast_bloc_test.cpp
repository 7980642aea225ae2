/*
 * Runs a ToastBloc against a FakeClock, so seconds of display time pass through advance() and the
 * end of a toast can be pinned to one millisecond. Each slot builds its own clock and then the
 * bloc that takes it, so no state carries over between slots. A QSignalSpy counts from its
 * construction on, so where it is created decides which changes a slot sees.
 */
#include "fake_clock.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class ToastBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsHidden()
    {
        FakeClock clock;
        ToastBloc toasts(clock);
        QCOMPARE(toasts.state(), ToastState{});
        QCOMPARE(toasts.state().durationMs, 2000);
        QCOMPARE(toasts.state().position, ToastPosition::Bottom);
    }

    void emptyMessageLeavesTheShownToastAndItsTimer()
    {
        FakeClock clock;
        ToastBloc toasts(clock);
        toasts.show(u"A"_s);
        clock.advance(1000);
        QSignalSpy changes(&toasts, &ToastBloc::stateChanged);
        toasts.show(QString());
        toasts.showKey(QString());
        QCOMPARE(changes.count(), 0);
        QCOMPARE(toasts.message(), u"A"_s);
        // Shown at 0 with the default 2000 ms: 1000 + 999 leaves "A" up and one more ends it, so
        // the two empty calls did not restart the timer.
        clock.advance(999);
        QCOMPARE(toasts.message(), u"A"_s);
        clock.advance(1);
        QCOMPARE(toasts.message(), QString());
    }

    void newShowReplacesAndRestartsTheTimer()
    {
        FakeClock clock;
        ToastBloc toasts(clock);
        toasts.show(u"A"_s);
        clock.advance(500);
        toasts.show(u"B"_s);
        QCOMPARE(toasts.message(), u"B"_s);
        // "B" started at 500 and lasts until 2500. This step runs to 2499 and passes 2000, where
        // the timer of "A" would have ended, so a leftover timer would show up here.
        clock.advance(1999);
        QCOMPARE(toasts.message(), u"B"_s);
        clock.advance(1);
        QCOMPARE(toasts.message(), QString());
        QCOMPARE(clock.pendingTimers(), 0);
    }

    void identicalShowsAreTwoStatesBySequence()
    {
        FakeClock clock;
        ToastBloc toasts(clock);
        QSignalSpy changes(&toasts, &ToastBloc::stateChanged);
        toasts.show(u"Saved"_s, ToastPosition::Top, 3000);
        toasts.show(u"Saved"_s, ToastPosition::Top, 3000);
        QCOMPARE(changes.count(), 2);
        QCOMPARE(toasts.sequence(), 2);
        clock.advance(3000);
        // The third change is the hide.
        QCOMPARE(changes.count(), 3);
    }

    void hideKeepsPositionColoursDurationAndSequence()
    {
        FakeClock clock;
        ToastBloc toasts(clock);
        toasts.show(u"Connected"_s, ToastPosition::DeviceConnectBottom, 3000, QColor(Qt::red),
            QColor(Qt::black));
        clock.advance(3000);
        const ToastState hidden = toasts.state();
        QCOMPARE(hidden.message, QString());
        QCOMPARE(hidden.position, ToastPosition::DeviceConnectBottom);
        QCOMPARE(hidden.backgroundColor, std::optional<QColor>(QColor(Qt::red)));
        QCOMPARE(hidden.textColor, std::optional<QColor>(QColor(Qt::black)));
        QCOMPARE(hidden.durationMs, 3000);
        QCOMPARE(hidden.sequence, 1);
    }

    void closeCancelsTheTimerAndDropsLaterEvents()
    {
        FakeClock clock;
        ToastBloc toasts(clock);
        toasts.show(u"A"_s);
        QSignalSpy changes(&toasts, &ToastBloc::stateChanged);
        toasts.close();
        QCOMPARE(clock.pendingTimers(), 0);
        clock.advance(5000);
        toasts.show(u"B"_s);
        QCOMPARE(changes.count(), 0);
        // Closing is not hiding: the last message stays in the state.
        QCOMPARE(toasts.message(), u"A"_s);
    }
};

ORVIA_TEST(ToastBlocTest)

} // namespace orvia::test

#include "toast_bloc_test.moc"
