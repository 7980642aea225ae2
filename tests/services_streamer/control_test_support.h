#pragma once

#include "co_test.h"
#include "fake_clock.h"
#include "fakes/fake_streamer_control.h"
#include "streamer_test_support.h"

#include <QCoroTask>
#include <QTest>

#include <functional>

namespace orvia::test::control_test_support {

using namespace streamer_test_support;

// A fake streamer with its control and settings endpoints, their time on a fake clock. The
// client keeps the real clock it was made with: its sockets are real.
struct ControlRig
{
    explicit ControlRig(FakeStreamer::Options options = {}) : rig(options) { }

    template<class Service>
    [[nodiscard]] Service &service()
    {
        return rig.service<Service>();
    }
    [[nodiscard]] QString base() const { return rig.fake.controlBase(); }
    [[nodiscard]] FakeControlState &state() { return control.state(); }

    StreamerRig rig;
    FakeClock clock;
    FakeStreamerControl control{rig.fake, clock};
};

using ControlCall = std::function<QCoro::Task<>(ControlRig &)>;

} // namespace orvia::test::control_test_support

// Declared before the table helpers below name it as a column type.
Q_DECLARE_METATYPE(orvia::test::control_test_support::ControlCall)

namespace orvia::test::control_test_support {

// The columns of a request table: the call, and the method, path and exact body it must send
// to the control port.
inline void addRequestColumns()
{
    QTest::addColumn<ControlCall>("call");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
}

inline void addRequestRow(
    const char *name, ControlCall call, QByteArray method, QString path, QByteArray body)
{
    QTest::addRow("%s", name) << std::move(call) << std::move(method) << std::move(path)
                              << std::move(body);
}

// Runs the row's call against a fresh rig and checks what reached the control port.
inline void checkRequestRow()
{
    QFETCH(ControlCall, call);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    ControlRig rig;
    QVERIFY(rig.rig.started);
    const auto outcome = run(call(rig));
    QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
    const auto received = rig.rig.fake.lastRequestTo(path);
    QVERIFY2(received, qPrintable(path));
    QCOMPARE(received->port, streamer_port::Control);
    QCOMPARE(received->request.method, method);
    QCOMPARE(received->request.body, body);
}

} // namespace orvia::test::control_test_support
