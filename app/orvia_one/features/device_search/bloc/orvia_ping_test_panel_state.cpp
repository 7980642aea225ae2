/*
 * Fills a network test panel with three groups of rows: connection quality, the streamer and this
 * computer. Construction starts a detached bootstrap that resolves the local address, reads the
 * computer's facts and then runs the first diagnostic; retry() runs later ones through the same
 * path. A diagnostic reads the device information, then times a series of health requests, and
 * both write into members that rebuild() turns into rows and a changed() signal. Since the object
 * can be destroyed while a request is pending, the coroutines check a QPointer after suspending
 * and before touching members. m_running keeps runs from overlapping and holds back mail and
 * sharing meanwhile.
 */
#include "orvia_one/features/device_search/bloc/orvia_ping_test_panel_state.h"

#include "core/clock.h"
#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/device_search/bloc/ping_test_support.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "repositories/auth_repository.h"
#include "services/cloud/orvia_auth_dio_service.h"
#include "services/dio_services.h"
#include "usecases/health_use_cases.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The constructor adds this key and the destructor removes it, so both must use the same string.
constexpr auto SuppressionKey = "network_test";

QString orDash(const QString &text)
{
    return text.isEmpty() ? u"-"_s : text;
}

// Keeps the key beside the translated text. The translation is made here, once per row, so a new
// language shows only after the rows are built again.
PingTestRow row(const char *key, QString value, QColor colour = QColor(Qt::white))
{
    const QString labelKey = QString::fromLatin1(key);
    // "IP" is no translation key: it reads the same in every language.
    const QString label = labelKey == u"IP"_s ? labelKey : qtTrId(key);
    return PingTestRow{.labelKey = labelKey,
        .label = label,
        .value = std::move(value),
        .valueColour = std::move(colour)};
}

// The scheme of a control base as the row shows it: "HTTPS" or "HTTP".
QString schemeLabel(const std::optional<QString> &base)
{
    if (!base)
        return u"-"_s;
    return orDash(QUrl(*base).scheme().toUpper());
}

} // namespace ORVIA_UNIT
} // namespace

using ORVIA_UNIT::orDash;
using ORVIA_UNIT::row;

OrviaPingTestPanelState::OrviaPingTestPanelState(PingTestPanelInputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs))
{
    Q_ASSERT(m_in.support && m_in.services && m_in.clock);
    m_health = std::make_unique<HealthUseCases>(m_in.services->orviaHealth);
    m_auth = std::make_unique<AuthRepository>(m_in.services->orviaAuth);
    m_suppression = m_in.suppression;
    if (m_suppression)
        m_suppression->add(QString::fromLatin1(ORVIA_UNIT::SuppressionKey));
    // Qt sends LanguageChange to the application object, so the filter sits there; Qt drops it
    // when this object is destroyed.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
    // Gives the three models rows before bootstrap() has anything to report.
    rebuild();
    detach(bootstrap(), u"pingTest.bootstrap"_s);
}

OrviaPingTestPanelState::~OrviaPingTestPanelState()
{
    if (m_suppression)
        m_suppression->remove(QString::fromLatin1(ORVIA_UNIT::SuppressionKey));
    // Releases those waiting in whenBootstrapped() when the panel goes away early, because
    // bootstrap() returns without completing once its QPointer is null.
    m_bootstrapped.safeComplete();
}

bool OrviaPingTestPanelState::eventFilter(QObject *watched, QEvent *event)
{
    // The filter only observes: the event still goes on to its receiver.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    return QObject::eventFilter(watched, event);
}

QString OrviaPingTestPanelState::gradeText() const
{
    if (!m_result)
        return {};
    return u"("_s + qtTrId(qPrintable(ping_test::gradeFor(m_result->avgMs).labelKey)) + u")"_s;
}

QColor OrviaPingTestPanelState::gradeColour() const
{
    return m_result ? ping_test::gradeFor(m_result->avgMs).colour : QColor(Qt::white);
}

QString OrviaPingTestPanelState::measureText() const
{
    return qtTrId(m_running ? "measurement_in_progress" : "retry_measurement");
}

QCoro::Task<> OrviaPingTestPanelState::whenBootstrapped() const
{
    return m_bootstrapped.future();
}

QString OrviaPingTestPanelState::clientIp() const
{
    return displayPhoneLanIp(m_localIp);
}

QCoro::Task<> OrviaPingTestPanelState::bootstrap()
{
    QPointer self(this);
    const QList<ping_test::NetworkKind> kinds = m_in.support->networkKinds();
    QCoro::Task<QString> resolving = resolveLocalClientIp(m_in.localIp, this, m_in.clock);
    const QString localIp = co_await std::move(resolving);
    if (!self)
        co_return;

    ping_test::ComputerFacts facts;
    facts.appVersion = orDash(m_in.appVersion.trimmed());
    facts.buildNumber = orDash(m_in.buildNumber.trimmed());
    // Unreadable system facts cost only their own rows: the exception is logged and bootstrap goes
    // on with the version and build number set above.
    try {
        ping_test::applySystemFacts(
            facts, m_in.systemFacts ? m_in.systemFacts() : ping_test::readSystemFacts());
    } catch (const std::exception &error) {
        Logging::w(u"pingTest: system facts unreadable"_s, Logging::describe(error));
    }
    // Only a usable IPv4 address is kept. Anything else becomes nullopt, which the address row
    // shows as "-".
    m_localIp = isUsablePhoneLanIpv4(normalizePhoneLanIp(localIp))
        ? std::optional(normalizePhoneLanIp(localIp))
        : std::nullopt;
    m_facts = facts;
    m_connectionLabel = ping_test::labelForConnectivity(kinds);
    // Shows the computer's facts now rather than after the first diagnostic, which waits on the
    // network.
    rebuild();

    QCoro::Task<> first = runDiagnostic();
    co_await std::move(first);
    // Completes after the first diagnostic has ended, whether it gave a result or an error.
    if (self)
        m_bootstrapped.safeComplete();
}

QCoro::Task<> OrviaPingTestPanelState::runDiagnostic()
{
    if (m_running)
        co_return;
    const DeviceConnection connection = m_in.support->connection();
    const std::optional<QString> base = connection.controlApiBase();
    // Without a control base or an address there is nothing to ask. The earlier result must be
    // cleared too, since buildQualityRows() prefers a result to an error.
    if (!base || connection.ip.value_or(QString()).trimmed().isEmpty()) {
        m_error = qtTrId("popup_device_connect_fail");
        m_deviceInfo = nullptr;
        m_result.reset();
        m_usedBase.reset();
        rebuild();
        co_return;
    }
    QCoro::Task<> measuring = measure(*base, clientIp());
    co_await std::move(measuring);
}

QCoro::Task<> OrviaPingTestPanelState::measure(QString base, QString clientIp)
{
    QPointer self(this);
    // Set before the first co_await, so a second runDiagnostic() finds it and returns. m_result
    // stays in place, so a repeated run shows the previous figures until new ones arrive.
    m_running = true;
    m_error.reset();
    m_usedBase = base;
    rebuild();

    // The streamer is told this computer's address: that is where it sends back to.
    bool infoRead = false;
    Json info = nullptr;
    try {
        QCoro::Task<Json> reading = m_auth->fetchDeviceInfo(base, clientIp);
        info = co_await std::move(reading);
        infoRead = true;
    } catch (const std::exception &error) {
        // Not fatal: the latency requests still run, and the streamer rows fall back to the
        // connection's own values.
        Logging::w(u"pingTest: device information failed"_s, Logging::describe(error));
    }
    if (!self)
        co_return;
    m_deviceInfo = infoRead ? std::move(info) : Json(nullptr);
    rebuild();

    QList<int> samples;
    // Requests go one after another, so they don't delay each other. The monotonic clock keeps a
    // change of the system time out of the figures.
    for (int request = 0; request < ping_test::SampleRequests; ++request) {
        const std::chrono::milliseconds start = m_in.clock->monotonicNow();
        QCoro::Task<ResultValue<DeviceHealthCheck>> asking = m_health->requestHealth(
            base, clientIp, m_in.clientName, m_in.clientKind, m_in.connectVer);
        const ResultValue<DeviceHealthCheck> answer = co_await std::move(asking);
        if (!self)
            co_return;
        // Only an online answer counts. If three requests answer after 12, 15 and 9 ms and the
        // others fail, samples holds just {12, 15, 9}.
        if (answer.data && answer.data->online)
            samples.append(static_cast<int>((m_in.clock->monotonicNow() - start).count()));
    }

    m_running = false;
    m_diagnosedAt = m_in.clock->now();
    // With no result the old figures are replaced too, so the delay row shows the error set below.
    m_result = ping_test::LatencyResult::fromSamples(samples);
    if (!m_result)
        m_error = qtTrId("popup_device_connect_fail");
    rebuild();
}

void OrviaPingTestPanelState::retry()
{
    if (!m_running)
        detach(runDiagnostic(), u"pingTest.run"_s);
}

QString OrviaPingTestPanelState::diagnosticBody() const
{
    // Read at the time of the call, unlike the measured values, which date from the last run. A
    // connection that isn't connected is passed as nullopt.
    const DeviceConnection connection = m_in.support->connection();
    return ping_test::diagnosticBody(
        {.connection = connection.isConnected() ? std::optional(connection) : std::nullopt,
            .deviceInfo = m_deviceInfo,
            .localIp = m_localIp,
            .connectionLabel = m_connectionLabel,
            .computer = m_facts,
            .result = m_result,
            .diagnosedAt = m_diagnosedAt});
}

QUrl OrviaPingTestPanelState::diagnosticMailUrl() const
{
    return ping_test::diagnosticMailUrl(m_in.supportMailAddress, diagnosticBody());
}

void OrviaPingTestPanelState::sendMail()
{
    // During a run m_deviceInfo may already be new while m_result is still the previous one, so a
    // report would mix two runs.
    if (m_running)
        return;
    const QUrl url = diagnosticMailUrl();
    const bool opened = m_in.openUrl ? m_in.openUrl(url) : QDesktopServices::openUrl(url);
    if (!opened)
        Logging::w(u"pingTest: no mail handler took the diagnostic mail"_s);
}

void OrviaPingTestPanelState::share()
{
    if (m_running)
        return;
    detach(m_in.support->share(diagnosticBody()), u"pingTest.share"_s);
}

void OrviaPingTestPanelState::back()
{
    if (m_in.router && m_in.router->canPop())
        m_in.router->pop();
}

void OrviaPingTestPanelState::rebuild()
{
    m_quality.setRows(buildQualityRows());
    m_server.setRows(buildServerRows());
    m_computer.setRows(buildComputerRows());
    // Emitted after all three models are set, so a handler reading them finds matching rows.
    Q_EMIT changed();
}

QList<PingTestRow> OrviaPingTestPanelState::buildQualityRows() const
{
    // The order of the cases matters: a result wins over a running measurement, and that over an
    // error.
    QList<PingTestRow> rows{row("connection_type", orDash(m_connectionLabel.value_or(QString())))};
    if (m_result) {
        const QColor colour = ping_test::gradeFor(m_result->avgMs).colour;
        rows.append(row("delay_time", QString::number(m_result->avgMs) + u"ms"_s, colour));
        rows.append(row("jitter", QString::number(m_result->jitterMs) + u"ms"_s));
        rows.append(row("packet_loss", QString::number(m_result->lossPercent) + u"%"_s));
    } else if (m_running) {
        rows.append(row("delay_time", qtTrId("measurement_in_progress")));
    } else {
        rows.append(row("delay_time", orDash(m_error.value_or(QString()))));
    }
    rows.append(row("diagnosis_time", ping_test::formatDiagnosedAt(m_diagnosedAt, QLocale())));
    return rows;
}

QList<PingTestRow> OrviaPingTestPanelState::buildServerRows() const
{
    const DeviceConnection connection = m_in.support->connection();
    // The streamer's own answer comes first, then the connection's value, then "-". With no
    // "deviceName" in the answer and a connection named "Studio", the row reads "Studio".
    const auto infoOr = [this](const char *key, const std::optional<QString> &fallback) {
        const QString value = ping_test::infoText(m_deviceInfo, key);
        return orDash(value.isEmpty() ? fallback.value_or(QString()) : value);
    };
    // The scheme is that of the base last measured, even if the connection has changed since;
    // before any run it comes from the current connection.
    return {
        row("device", infoOr("deviceName", connection.name)),
        row("version", infoOr("deviceVersion", connection.version)),
        row("IP", infoOr("deviceIP", DeviceConnection::softApDisplayIp(connection.ip))),
        row("connection_type",
            ORVIA_UNIT::schemeLabel(m_usedBase ? m_usedBase : connection.controlApiBase())),
        row("device_type", infoOr("deviceType", connection.type)),
        row("device_id", orDash(ping_test::deviceIdFrom(m_deviceInfo).value_or(QString()))),
    };
}

QList<PingTestRow> OrviaPingTestPanelState::buildComputerRows() const
{
    // The facts are shown as stored, their dashes being filled in during bootstrap(); only the
    // optional address needs one here.
    return {
        row("my_device_name", m_facts.computerName),
        row("model", m_facts.model),
        row("brand", m_facts.brand),
        row("os_version", m_facts.osVersion),
        row("app_version", m_facts.appVersion),
        row("build_number", m_facts.buildNumber),
        row("my_device_ip", orDash(m_localIp.value_or(QString()))),
    };
}

} // namespace orvia

#include "moc_orvia_ping_test_panel_state.cpp"
