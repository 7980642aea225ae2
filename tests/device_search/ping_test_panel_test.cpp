/*
 * Checks the connection test from its plain calculations up to the rendered page. The panel cases
 * talk to a fake streamer whose health handler moves a fake clock forward, so a measured delay is
 * an exact number and does not depend on the speed of the machine. A case first sets the
 * connection and the answers on the rig, then opens the panel, which waits for the first run, and
 * then reads the rows, the report and the links and texts the rig recorded. The panel works
 * through pointers into the rig, so the rig has to outlive it.
 */
#include "dio_services_rig.h"
#include "fake_clock.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/device_search/bloc/device_screens.h"
#include "orvia_one/features/device_search/bloc/orvia_ping_test_panel_state.h"
#include "orvia_one/features/device_search/bloc/ping_test_diagnosis.h"
#include "orvia_one/features/device_search/bloc/ping_test_support.h"
#include "qml_screen_fixture.h"
#include "repositories/process_streamer_rig.h"
#include "services_streamer/streamer_test_support.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QTest>
#include <QUrlQuery>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace streamer_test_support;
using namespace ping_test;

namespace ping_panel_test_detail {

QCoro::Task<QString> answerAddress(QString address)
{
    co_return address;
}

// Gives share() a finished task to return. share() itself is then no coroutine and has stored its
// text by the time it returns.
QCoro::Task<> noShare()
{
    co_return;
}

} // namespace ping_panel_test_detail

namespace pptd = ping_panel_test_detail;

// The connection test over a fake streamer whose health answers take the fake time the test
// gives them; this computer is 192.168.7.20 on Wi-Fi.
struct PanelRig final : PingTestSupport
{
    explicit PanelRig(bool tls = true) : streamer(FakeStreamer::Options{.controlTls = tls})
    {
        // The name, version and type set here differ from what the streamer reports in its device
        // information (Hall against Living Room, TK510 against TK720). A row therefore tells which
        // of the two sources it was filled from.
        current = streamer.connection();
        current.name = u"Hall"_s;
        current.version = u"3.0.0"_s;
        current.type = u"TK510"_s;
    }

    // The health requests answer in turn after these many fake milliseconds; -1 answers
    // unhealthy ("error").
    void answerHealthAfter(QList<int> delays)
    {
        // The count is shared because the handler outlives this call and has to keep its place
        // between requests. It also carries on from one run to the next, so ten delays serve two
        // runs of five.
        auto served = std::make_shared<int>(0);
        streamer.fake.route(streamer_port::Control, "POST", u"/check_server"_s,
            [this, delays, served](const std::shared_ptr<TestHttpExchange> &exchange) {
                // A request beyond the end of the list gets -1 and is answered as unhealthy. With
                // five delays, a sixth request would count as lost instead of repeating an old
                // figure.
                const int delay = delays.value((*served)++, -1);
                if (delay >= 0)
                    clock.advance(delay);
                // The status is 200 in both cases; only the code field tells a healthy answer from
                // an unhealthy one. The clock has already moved by now, so the delay lies between
                // the panel's request and its answer: 40 in the list is measured as 40 ms.
                exchange->respondJson(200, Json{{"code", delay >= 0 ? "OK" : "error"}});
            });
    }

    // The result holds pointers to this rig and lambdas that capture it, so it must not be used
    // after the rig is gone. The lambdas read `current` and `factsFail` when they are called,
    // which lets a test change them after this returns. localAddress is left empty here; open()
    // and the page test fill it in before handing the inputs over.
    [[nodiscard]] PingTestPanelInputs inputs()
    {
        return PingTestPanelInputs{.support = this,
            .services = &appDioServices(),
            .localIp = {.connectedDeviceIp = [this] { return current.ip.value_or(QString()); },
                .healthConnectIp = {},
                .localAddress = {}},
            .appVersion = u"2.4.0"_s,
            .buildNumber = u"310"_s,
            .systemFacts =
                [this] {
                    // Thrown from inside the callback, so the panel meets the failure at the point
                    // where it asks for the facts.
                    if (factsFail)
                        throw std::runtime_error("no registry");
                    return SystemFacts{.computerName = u"studio-pc"_s,
                        .userName = u"mina"_s,
                        .productName = u"Debian GNU/Linux 12"_s,
                        .displayVersion = u"12"_s,
                        .buildNumber = u"6.1.0"_s,
                        .brand = u"debian"_s};
                },
            .clientName = u"studio-pc"_s,
            .clientKind = 4,
            .connectVer = u"2.4.0"_s,
            .supportMailAddress = u"support@orviaone.example"_s,
            .openUrl =
                [this](const QUrl &url) {
                    // Only records the link and reports success, so no mail program starts during
                    // the tests.
                    opened.append(url);
                    return true;
                },
            .suppression = &suppression,
            .router = nullptr,
            .showBackButton = false,
            .clock = &clock};
    }

    // A panel that has run its first measurement.
    OrviaPingTestPanelState &open()
    {
        // A second call would replace the panel of the first, and references to the old one would
        // dangle. Everything that shapes the first run, such as the connection, the health answers
        // and the failure switch, has to be set before this call.
        PingTestPanelInputs in = inputs();
        in.localIp.localAddress = [](std::optional<QString>) { return pptdLocal(); };
        panel = std::make_unique<OrviaPingTestPanelState>(std::move(in));
        // Every row change of every run goes past Qt's model checks (each goes with its model).
        for (PingTestRowModel *rows :
            {panel->qualityRows(), panel->serverRows(), panel->computerRows()})
            new QAbstractItemModelTester(
                rows, QAbstractItemModelTester::FailureReportingMode::QtTest, rows);
        // Waiting comes after the model testers are attached, so the row changes made while the
        // event loop turns here are checked as well.
        QCoro::waitFor(panel->whenBootstrapped());
        return *panel;
    }

    // Static and without parameters, so the coroutine depends on no rig or argument staying alive
    // until it finishes.
    static QCoro::Task<std::optional<QString>> pptdLocal() { co_return u"192.168.7.20"_s; }

    // label key → value of a section.
    static QHash<QString, QString> valuesOf(const PingTestRowModel *rows)
    {
        // The hash loses the row order, and of two rows with the same key the later one wins.
        // Tests that care about order or repeated rows compare keysOf() as well.
        QHash<QString, QString> values;
        for (const PingTestRow &row : rows->rows())
            values.insert(row.labelKey, row.value);
        return values;
    }
    // Keeps the rows in model order, duplicates included, so comparing the list also proves that
    // no row is extra or missing.
    static QStringList keysOf(const PingTestRowModel *rows)
    {
        QStringList keys;
        for (const PingTestRow &row : rows->rows())
            keys.append(row.labelKey);
        return keys;
    }

    // The app's support: `current` connection, Wi-Fi, and the texts shared.
    [[nodiscard]] DeviceConnection connection() const override { return current; }
    [[nodiscard]] QList<NetworkKind> networkKinds() const override
    {
        return QList<NetworkKind>{NetworkKind::Wifi};
    }
    QCoro::Task<> share(QString text) override
    {
        // Stored in call order and sent nowhere; an empty list proves that a share was held back.
        shared.append(text);
        return pptd::noShare();
    }

    // Declared before the suppression registry, which is constructed with it. Members are built in
    // the order of declaration, so moving this below the registry would hand over a clock that
    // does not exist yet.
    FakeClock clock;
    ProcessStreamerRig streamer;
    // Returned by connection() and read by the connectedDeviceIp lambda. Assigning {} to it before
    // open() stands for having no streamer.
    DeviceConnection current;
    OverlaySuppressionRegistry suppression{clock};
    bool factsFail = false;
    QList<QUrl> opened;
    QStringList shared;
    // Declared last so that it is destroyed first, while the clock, the registry and the
    // connection it points to still exist.
    std::unique_ptr<OrviaPingTestPanelState> panel;
};

// The cases on single functions come first, followed by those that run a whole panel. A slot
// ending in _data fills the table for the slot of the same name, which Qt Test then runs once per
// row.
class PingTestPanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Loss is counted against five requests, so four samples give 20% and one gives 80%. The
    // jitter figures agree with the standard deviation over all samples: for 10, 20, 30 and 40 the
    // squared distances from 25 average 125, and the root, about 11.2, becomes 11. Halves go up:
    // 10 and 15 average 12.5, shown as 13, and deviate by 2.5, shown as 3.
    void latencyFigures_data()
    {
        QTest::addColumn<QList<int>>("samples");
        QTest::addColumn<int>("avg");
        QTest::addColumn<int>("jitter");
        QTest::addColumn<int>("loss");
        QTest::addRow("five") << QList<int>{40, 42, 38, 41, 39} << 40 << 1 << 0;
        QTest::addRow("one") << QList<int>{55} << 55 << 0 << 80;
        QTest::addRow("two, rounded") << QList<int>{10, 15} << 13 << 3 << 60;
        QTest::addRow("spread") << QList<int>{10, 20, 30, 40} << 25 << 11 << 20;
    }
    void latencyFigures()
    {
        QFETCH(QList<int>, samples);
        QFETCH(int, avg);
        QFETCH(int, jitter);
        QFETCH(int, loss);
        const auto result = LatencyResult::fromSamples(samples);
        QVERIFY(result);
        QCOMPARE(result->avgMs, avg);
        QCOMPARE(result->jitterMs, jitter);
        QCOMPARE(result->lossPercent, loss);
        QCOMPARE(result->samples, samples);
        // No samples at all means no result, which callers can tell apart from a measured delay of
        // zero.
        QCOMPARE(LatencyResult::fromSamples({}), std::nullopt);
    }

    // Each limit belongs to the slower grade: 79 is still very_good while 80 is good, and 529 is
    // bad while 530 is very_bad. The row named "below 30" expects the same grade and colour as 40,
    // so there is no separate step at 30.
    void grades_data()
    {
        QTest::addColumn<int>("avg");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("colour");
        const QColor green = QColor::fromRgba(0xFF00FF47);
        const QColor gold = QColor::fromRgba(0xFFB18658);
        const QColor red = QColor::fromRgba(0xFFDB4437);
        QTest::addRow("below 30") << 12 << u"very_good"_s << green;
        QTest::addRow("40") << 40 << u"very_good"_s << green;
        QTest::addRow("79") << 79 << u"very_good"_s << green;
        QTest::addRow("80") << 80 << u"good"_s << gold;
        QTest::addRow("130") << 130 << u"normal"_s << QColor(Qt::white);
        QTest::addRow("229") << 229 << u"normal"_s << QColor(Qt::white);
        QTest::addRow("230") << 230 << u"bad"_s << QColor::fromRgba(0xFFFF9800);
        QTest::addRow("529") << 529 << u"bad"_s << QColor::fromRgba(0xFFFF9800);
        QTest::addRow("530") << 530 << u"very_bad"_s << red;
    }
    void grades()
    {
        QFETCH(int, avg);
        QFETCH(QString, label);
        QFETCH(QColor, colour);
        QCOMPARE(gradeFor(avg), (QualityGrade{label, colour}));
    }

    // The label follows a fixed preference, not the position in the list: Wi-Fi wins although
    // Ethernet is listed before it, and Ethernet wins over an earlier Other. An empty list gives
    // "-", while an explicit None kind gives the word "None".
    void connectivityLabels_data()
    {
        QTest::addColumn<QList<NetworkKind>>("kinds");
        QTest::addColumn<QString>("label");
        using K = NetworkKind;
        QTest::addRow("wifi first") << QList<K>{K::Ethernet, K::Wifi} << u"Wi-Fi"_s;
        QTest::addRow("ethernet") << QList<K>{K::Other, K::Ethernet} << u"Ethernet"_s;
        QTest::addRow("mobile") << QList<K>{K::Mobile} << u"Cellular"_s;
        QTest::addRow("none") << QList<K>{K::None} << u"None"_s;
        QTest::addRow("no kinds") << QList<K>{} << u"-"_s;
        QTest::addRow("other") << QList<K>{K::Other} << u"Other"_s;
    }
    void connectivityLabels()
    {
        QFETCH(QList<NetworkKind>, kinds);
        QFETCH(QString, label);
        QCOMPARE(labelForConnectivity(kinds), label);
    }

    // The rows fix how an id is picked: deviceID wins over mac even when mac is written first, an
    // empty value is passed over for the next key, and a number is turned into text. Without a
    // known key there is no id.
    void deviceIdKeys_data()
    {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<QString>("id");
        QTest::addRow("deviceID first") << sq("{'mac':'m','deviceID':'D'}") << u"D"_s;
        QTest::addRow("empty skipped") << sq("{'deviceId':'','device_id':'d'}") << u"d"_s;
        QTest::addRow("mac address only") << sq("{'macAddress':'11:22'}") << u"11:22"_s;
        QTest::addRow("number as text") << sq("{'mac':42}") << u"42"_s;
        QTest::addRow("none") << sq("{'deviceName':'x'}") << QString();
    }
    void deviceIdKeys()
    {
        QFETCH(QByteArray, info);
        QFETCH(QString, id);
        const auto found = deviceIdFrom(Json::parse(info));
        // An empty id column stands for "nothing found", since the column is a plain QString and
        // cannot hold nullopt.
        QCOMPARE(found, id.isEmpty() ? std::nullopt : std::optional(id));
    }

    // The report without a streamer or a run: every streamer fact is "-".
    void reportWithoutAStreamer()
    {
        const QString body = diagnosticBody({});
        QCOMPARE(body,
            u"[Orvia One] Diagnostic\nDevice: -\nOrvia IP: -\nOrvia One IP: -\nVersion: -\n"
            "Type: -\nDevice ID: -\nConnection: -\nMy device: - / - / -\nOS: -\n"
            "App: -+-\n"_s);
        // Without a time the locale plays no part and the text is a plain dash.
        QCOMPARE(formatDiagnosedAt(std::nullopt, QLocale::c()), u"-"_s);
    }

    void mailLinkCarriesTheReport()
    {
        // The text is full of characters that mean something in a link: a bare & would start a new
        // query item, # would begin the fragment, and + is read as a space by some mail programs.
        // Decoding the query has to give back exactly this text, line breaks included.
        const QString body = u"a & b = c?\nDevice: #1 +x\n"_s;
        const QUrl url = diagnosticMailUrl(u"support@orviaone.example"_s, body);
        QCOMPARE(url.scheme(), u"mailto"_s);
        QCOMPARE(url.path(), u"support@orviaone.example"_s);
        const QUrlQuery query(url);
        QCOMPARE(query.queryItemValue(u"body"_s, QUrl::FullyDecoded), body);
        QCOMPARE(
            query.queryItemValue(u"subject"_s, QUrl::FullyDecoded), QString::fromUtf8(MailSubject));
        QVERIFY(!url.toString(QUrl::FullyEncoded).contains(u' '));
    }

    // Five healthy answers: the figures, the grade and the rows; the streamer's facts from
    // its device information.
    void measuresFiveAnswers()
    {
        PanelRig rig;
        QVERIFY(rig.streamer.started);
        rig.answerHealthAfter({40, 42, 38, 41, 39});
        auto &panel = rig.open();
        // The clock moves only by the listed delays, so the samples can be compared exactly. They
        // average 40, which lies in the green grade below 80.
        QCOMPARE(panel.result(), LatencyResult::fromSamples({40, 42, 38, 41, 39}));
        QCOMPARE(panel.gradeText(), u"(very_good)"_s);
        QCOMPARE(panel.gradeColour(), QColor::fromRgba(0xFF00FF47));
        QVERIFY(!panel.isRunning());
        QCOMPARE(panel.measureText(), u"retry_measurement"_s);
        QCOMPARE(PanelRig::keysOf(panel.qualityRows()),
            (QStringList{u"connection_type"_s, u"delay_time"_s, u"jitter"_s, u"packet_loss"_s,
                u"diagnosis_time"_s}));
        const auto quality = PanelRig::valuesOf(panel.qualityRows());
        QCOMPARE(quality[u"connection_type"_s], u"Wi-Fi"_s);
        QCOMPARE(quality[u"delay_time"_s], u"40ms"_s);
        // Rows are taken by position here: 1 is the delay and carries the colour of the grade, 2
        // is the jitter and stays white whatever the grade.
        QCOMPARE(panel.qualityRows()->rows()[1].valueColour, QColor::fromRgba(0xFF00FF47));
        QCOMPARE(panel.qualityRows()->rows()[2].valueColour, QColor(Qt::white));
        QCOMPARE(quality[u"jitter"_s], u"1ms"_s);
        QCOMPARE(quality[u"packet_loss"_s], u"0%"_s);
        QCOMPARE(quality[u"diagnosis_time"_s], formatDiagnosedAt(panel.diagnosedAt(), QLocale()));
        QVERIFY(quality[u"diagnosis_time"_s] != u"-"_s);

        QCOMPARE(PanelRig::keysOf(panel.serverRows()),
            (QStringList{u"device"_s, u"version"_s, u"IP"_s, u"connection_type"_s, u"device_type"_s,
                u"device_id"_s}));
        QCOMPARE(panel.serverRows()->rows()[2].label, u"IP"_s);
        const auto server = PanelRig::valuesOf(panel.serverRows());
        // These values come from the streamer's device information and take precedence over Hall,
        // 3.0.0 and TK510, which the rig put on the connection.
        QCOMPARE(server[u"device"_s], u"Living Room"_s);
        QCOMPARE(server[u"version"_s], u"3.2.1"_s);
        QCOMPARE(server[u"IP"_s], rig.streamer.fake.address().toString());
        QCOMPARE(server[u"connection_type"_s], u"HTTPS"_s);
        QCOMPARE(server[u"device_type"_s], u"TK720"_s);
        QCOMPARE(server[u"device_id"_s], u"AA:BB:CC:00:11:22"_s);

        const auto computer = PanelRig::valuesOf(panel.computerRows());
        QCOMPARE(PanelRig::keysOf(panel.computerRows()),
            (QStringList{u"my_device_name"_s, u"model"_s, u"brand"_s, u"os_version"_s,
                u"app_version"_s, u"build_number"_s, u"my_device_ip"_s}));
        QCOMPARE(computer[u"my_device_name"_s], u"studio-pc"_s);
        QCOMPARE(computer[u"model"_s], u"Debian GNU/Linux 12"_s);
        QCOMPARE(computer[u"brand"_s], u"debian"_s);
        QCOMPARE(computer[u"os_version"_s], u"12 Build 6.1.0"_s);
        QCOMPARE(computer[u"app_version"_s], u"2.4.0"_s);
        QCOMPARE(computer[u"build_number"_s], u"310"_s);
        QCOMPARE(computer[u"my_device_ip"_s], u"192.168.7.20"_s);
        // The panel holds this suppression entry for as long as it lives. Destroying the panel has
        // to release it, otherwise it would stay in the registry after the test is closed.
        QVERIFY(rig.suppression.contains(u"network_test"_s));
        rig.panel.reset();
        QVERIFY(!rig.suppression.contains(u"network_test"_s));
    }

    // The streamer is told this computer's address as the client on both requests, never its
    // own; the health requests carry who this app is.
    void requestsNameThisComputer()
    {
        PanelRig rig;
        QVERIFY(rig.streamer.started);
        rig.answerHealthAfter({5, 5, 5, 5, 5});
        rig.open();
        const QStringList health = rig.streamer.bodiesTo(u"/check_server"_s);
        QCOMPARE(health.size(), 5);
        // Bodies are compared as compact text, so the spelling of the keys counts as well as the
        // values.
        for (const QString &body : health)
            QCOMPARE(body,
                ProcessStreamerRig::compact(
                    sq("{'connectIP':'192.168.7.20','connectName':'studio-pc',"
                       "'connectVer':'2.4.0','connectType':4,'port':9001}")
                        .constData()));
        // The key is connectIp here but connectIP in the health request, and the comparison
        // notices the difference. Comparing with a list of one also proves that a run asks for the
        // device information once.
        QCOMPARE(rig.streamer.bodiesTo(u"/device_get_info"_s),
            QStringList{ProcessStreamerRig::compact(
                sq("{'connectIp':'192.168.7.20','port':9001}").constData())});
    }

    // The server's connection row shows the scheme the requests used.
    void connectionRowShowsTheSchemeUsed_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QString>("shown");
        QTest::addRow("https") << true << u"HTTPS"_s;
        QTest::addRow("plain http") << false << u"HTTP"_s;
    }
    void connectionRowShowsTheSchemeUsed()
    {
        QFETCH(bool, tls);
        QFETCH(QString, shown);
        PanelRig rig(tls);
        QVERIFY(rig.streamer.started);
        // Makes sure the connection itself states the scheme, so the row checked below is tested
        // against a known starting point.
        QCOMPARE(rig.current.useHttps, std::optional(tls));
        rig.answerHealthAfter({5, 5, 5, 5, 5});
        auto &panel = rig.open();
        QVERIFY(panel.hasResult());
        QCOMPARE(PanelRig::valuesOf(panel.serverRows())[u"connection_type"_s], shown);
    }

    // Unhealthy answers count as lost; none at all leaves no result, the failure text in the
    // delay row and the measurement time set.
    void lostAnswers_data()
    {
        // A delay of -1 is an unhealthy answer. In the first row only the third request yields a
        // sample, so the average is 35 and four lost of five make 80%.
        QTest::addColumn<QList<int>>("delays");
        QTest::addColumn<QStringList>("rows"); // delay_time, packet_loss ("" when not shown)
        QTest::addRow("one of five")
            << QList<int>{-1, -1, 35, -1, -1} << QStringList{u"35ms"_s, u"80%"_s};
        QTest::addRow("none") << QList<int>{-1, -1, -1, -1, -1}
                              << QStringList{u"popup_device_connect_fail"_s, QString()};
    }
    void lostAnswers()
    {
        QFETCH(QList<int>, delays);
        QFETCH(QStringList, rows);
        PanelRig rig;
        QVERIFY(rig.streamer.started);
        rig.answerHealthAfter(delays);
        auto &panel = rig.open();
        const auto quality = PanelRig::valuesOf(panel.qualityRows());
        QCOMPARE(quality[u"delay_time"_s], rows[0]);
        // value() returns a null string for a missing key, which compares equal to the empty
        // expectation, so the "none" row proves that the loss row is left out.
        QCOMPARE(quality.value(u"packet_loss"_s), rows[1]);
        QCOMPARE(panel.hasResult(), !rows[1].isEmpty());
        QVERIFY(panel.diagnosedAt());
        // A lost answer neither ends the run early nor adds a retry; five requests go out in both
        // rows.
        QCOMPARE(rig.streamer.bodiesTo(u"/check_server"_s).size(), 5);
        if (panel.hasResult())
            QCOMPARE(panel.result()->jitterMs, 0);
    }

    // Without a streamer nothing is asked; the report still goes out with "-" fields.
    void noStreamer()
    {
        PanelRig rig;
        // With the connection emptied, connectedDeviceIp returns an empty string. No health
        // answers are set up because none should be requested.
        rig.current = {};
        auto &panel = rig.open();
        QVERIFY(!panel.hasResult());
        // No measurement took place, so there is no time either. That differs from a run whose
        // answers were all lost, which does set the time.
        QCOMPARE(panel.diagnosedAt(), std::nullopt);
        const auto quality = PanelRig::valuesOf(panel.qualityRows());
        QCOMPARE(quality[u"delay_time"_s], u"popup_device_connect_fail"_s);
        QCOMPARE(quality[u"diagnosis_time"_s], u"-"_s);
        const auto server = PanelRig::valuesOf(panel.serverRows());
        for (const QString &key : {u"device"_s, u"version"_s, u"IP"_s, u"connection_type"_s,
                 u"device_type"_s, u"device_id"_s})
            QCOMPARE(server[key], u"-"_s);
        QVERIFY(rig.streamer.fake.requestsTo(u"/check_server"_s).isEmpty());
        panel.sendMail();
        QCOMPARE(rig.opened.size(), 1);
        const QString body
            = QUrlQuery(rig.opened.first()).queryItemValue(u"body"_s, QUrl::FullyDecoded);
        QVERIFY(body.contains(u"\nDevice: -\n"_s));
        // The time line is left out of the report altogether, whereas the row on the panel shows a
        // dash.
        QVERIFY(!body.contains(u"Diagnosed at"_s));
    }

    // A failed device-information read falls back to the connection's own facts; the
    // requests still run.
    void deviceInformationFails()
    {
        PanelRig rig;
        QVERIFY(rig.streamer.started);
        // Only the information request fails. The health requests go to a different path and still
        // give a full result.
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/device_get_info"_s,
            TestHttpServer::reply(500, "down"));
        rig.answerHealthAfter({20, 20, 20, 20, 20});
        auto &panel = rig.open();
        QVERIFY(panel.hasResult());
        const auto server = PanelRig::valuesOf(panel.serverRows());
        QCOMPARE(server[u"device"_s], u"Hall"_s);
        QCOMPARE(server[u"version"_s], u"3.0.0"_s);
        QCOMPARE(server[u"IP"_s], rig.streamer.fake.address().toString());
        QCOMPARE(server[u"device_type"_s], u"TK510"_s);
        // Nothing supplies an id in this case, so the row shows a dash instead of staying empty.
        QCOMPARE(server[u"device_id"_s], u"-"_s);
    }

    // A device id given only as "macAddress" shows in the row and in the report; a device
    // name missing from the information falls back to the connection's.
    void deviceIdUnderMacAddress()
    {
        PanelRig rig;
        QVERIFY(rig.streamer.started);
        // The information holds nothing but the id, so the name shown has to come from the
        // connection. The same id is then looked for in both the row and the report, which must
        // not disagree.
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/device_get_info"_s,
            TestHttpServer::json(200, Json::parse(sq("{'data':{'macAddress':'11:22:33'}}"))));
        rig.answerHealthAfter({20, 20, 20, 20, 20});
        auto &panel = rig.open();
        const auto server = PanelRig::valuesOf(panel.serverRows());
        QCOMPARE(server[u"device_id"_s], u"11:22:33"_s);
        QCOMPARE(server[u"device"_s], u"Hall"_s);
        QVERIFY(panel.diagnosticBody().contains(u"\nDevice ID: 11:22:33\n"_s));
        QVERIFY(panel.diagnosticBody().contains(u"\nDevice: Hall\n"_s));
    }

    // An exception from the system facts must not escape the panel or stop it from opening. The
    // four rows built from those facts turn to dashes, while the app version comes from the inputs
    // and is still shown.
    void unreadableSystemFactsShowDashes()
    {
        PanelRig rig;
        rig.current = {};
        rig.factsFail = true;
        auto &panel = rig.open();
        const auto computer = PanelRig::valuesOf(panel.computerRows());
        for (const QString &key : {u"my_device_name"_s, u"model"_s, u"brand"_s, u"os_version"_s})
            QCOMPARE(computer[key], u"-"_s);
        QCOMPARE(computer[u"app_version"_s], u"2.4.0"_s);
    }

    // Mail and share wait for the run; afterwards the report carries its numbers.
    void reportFollowsTheRun()
    {
        PanelRig rig;
        QVERIFY(rig.streamer.started);
        // open() uses up the first five delays and the second run the other five. The averages, 40
        // and then 100, tell which run a figure belongs to.
        rig.answerHealthAfter({40, 42, 38, 41, 39, 100, 100, 100, 100, 100});
        auto &panel = rig.open();

        // The task is kept instead of awaited, so the checks below see the panel in the middle of
        // its run. The remaining steps need the event loop, which turns again only in waitFor().
        QCoro::Task<> again = panel.runDiagnostic();
        QVERIFY(panel.isRunning());
        QCOMPARE(panel.measureText(), u"measurement_in_progress"_s);
        // The previous result stays while the new run goes on.
        QCOMPARE(PanelRig::valuesOf(panel.qualityRows())[u"delay_time"_s], u"40ms"_s);
        // All three calls must have no effect during a run. The empty lists show it for mail and
        // share; for retry() it is the total of 10 health requests below, since a third run would
        // have raised it.
        panel.sendMail();
        panel.share();
        panel.retry();
        QVERIFY(rig.opened.isEmpty());
        QVERIFY(rig.shared.isEmpty());
        QCoro::waitFor(std::move(again));
        QCOMPARE(rig.streamer.bodiesTo(u"/check_server"_s).size(), 10);

        panel.sendMail();
        panel.share();
        QCOMPARE(rig.opened.size(), 1);
        const QString body
            = QUrlQuery(rig.opened.first()).queryItemValue(u"body"_s, QUrl::FullyDecoded);
        // Mail and share have to send the same text, so the details below need checking only once.
        QCOMPARE(body, rig.shared.value(0));
        QVERIFY(body.startsWith(u"[Orvia One] Diagnostic\nDevice: Living Room\n"_s));
        QVERIFY(body.contains(u"\nOrvia One IP: 192.168.7.20\n"_s));
        QVERIFY(body.contains(u"\nConnection: Wi-Fi\n"_s));
        QVERIFY(body.contains(u"\nMy device: studio-pc / Debian GNU/Linux 12 / debian\n"_s));
        QVERIFY(body.contains(u"\nApp: 2.4.0+310\n"_s));
        QVERIFY(body.contains(u"\nAvg RTT: 100ms\nJitter: 0ms\nPacket loss: 0%\n"
                              "Samples: 100, 100, 100, 100, 100\n"_s));
        // The time is the last line and is written in ISO form with milliseconds, independent of
        // the locale, unlike the time row on the panel.
        QVERIFY(body.endsWith(
            u"Diagnosed at: "_s + panel.diagnosedAt()->toString(Qt::ISODateWithMs) + u"\n"_s));
        QCOMPARE(rig.opened.first().path(), u"support@orviaone.example"_s);
    }

    // The network test page with a finished measurement.
    void screenShowsTheMeasurement()
    {
        // Declared before the screens and the view, so it is destroyed after them. The page's
        // panel keeps using the rig's clock, registry and support until the view is gone.
        PanelRig rig;
        QVERIFY(rig.streamer.started);
        rig.answerHealthAfter({40, 42, 38, 41, 39});
        DeviceScreens screens;
        PingTestPanelInputs in = rig.inputs();
        in.localIp.localAddress = [](std::optional<QString>) { return PanelRig::pptdLocal(); };
        screens.setNetworkTestInputs(in);
        QmlScreenFixture view(u"network_"_s);
        QQuickItem *page
            = view.loadScreenPage(screens.screenPages(), u"NetworkTestScreen"_s, {}, {900, 1000});
        QVERIFY2(page, qPrintable(view.errors));
        // The page creates its own panel from the inputs given to DeviceScreens, so the test has
        // to find it among the page's children before it can wait for the measurement. Without
        // that wait the texts could still be those of a run in progress.
        auto *panel = page->findChild<OrviaPingTestPanelState *>();
        QVERIFY(panel);
        QCoro::waitFor(panel->whenBootstrapped());
        view.settle();
        QVERIFY(!view.grab(u"test"_s).isNull());
        const QStringList texts = view.visibleTexts();
        // contains() on the list matches whole texts, so "0%" is not satisfied by "80%" or "1ms"
        // by "41ms". On failure the message lists every visible text next to the one that was not
        // found.
        for (const QString &text : {u"orvia_network_test"_s, u"send_email"_s, u"more_share"_s,
                 u"network_quality"_s, u"(very_good)"_s, u"40ms"_s, u"1ms"_s, u"0%"_s,
                 u"retry_measurement"_s, u"server_status"_s, u"Living Room"_s, u"IP"_s, u"HTTPS"_s,
                 u"my_device_info"_s, u"studio-pc"_s, u"192.168.7.20"_s})
            QVERIFY2(texts.contains(text), qPrintable(text + u" in "_s + texts.join(u" | "_s)));
        // Inside the settings the page has no back button.
        QVERIFY(!view.find(u"backButton"_s) || !view.find(u"backButton"_s)->isVisible());
    }
};

ORVIA_TEST(PingTestPanelTest)

} // namespace orvia::test

#include "ping_test_panel_test.moc"
