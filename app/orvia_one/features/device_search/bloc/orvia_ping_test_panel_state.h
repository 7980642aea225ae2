#pragma once

#include "core/completer.h"
#include "core/device_connection.h"
#include "core/json.h"
#include "orvia_one/app_state/util/phone_lan_ip.h"
#include "orvia_one/features/device_search/bloc/ping_test_diagnosis.h"
#include "orvia_one/features/device_search/bloc/ping_test_row_model.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class Clock;
class AuthRepository;
class HealthUseCases;
struct DioServices;
class OverlaySuppressionRegistry;
class PingTestSupport;
class PlayerAwareGoRouter;

// What the connection test works with. The app's support, the client and the clock are
// required; pointers must outlive the panel.
struct PingTestPanelInputs
{
    // The connection, the computer's connection kinds and the share sheet.
    PingTestSupport *support = nullptr;
    // Carries the device-information and health requests.
    DioServices *services = nullptr;
    // Where this computer's LAN address is read from.
    LocalClientIpSources localIp = {};
    // The installed app's version and build number.
    QString appVersion = {};
    QString buildNumber = {};
    // May throw; empty: ping_test::readSystemFacts.
    std::function<ping_test::SystemFacts()> systemFacts = {};
    // Who this app is to the streamer (OrviaClientIdentity).
    QString clientName = {};
    int clientKind = 0;
    QString connectVer = {};
    // Where the diagnostic mail goes (a setting of the build).
    QString supportMailAddress = {};
    // Hands a mailto link to the system's mail handler. Empty: QDesktopServices.
    std::function<bool(const QUrl &)> openUrl = {};
    // Where the network test screen registers "network_test" while it is shown. Null: nothing.
    OverlaySuppressionRegistry *suppression = nullptr;
    // Where the screen's back button leaves to. Null: it does nothing.
    PlayerAwareGoRouter *router = nullptr;
    // The screen has a back button ("/network_test"; not inside the settings).
    bool showBackButton = false;
    Clock *clock = nullptr;
};

// The connection test (the network test screen's body): on creation it reads this computer's
// facts, then measures the connection to the current streamer: its device information once and
// five health requests in a row, giving the average round trip, the jitter, the loss and a
// grade. It shows those with the streamer's and this computer's facts, and sends them as a
// diagnostic mail or through the share sheet.
//
// Both requests name this computer's LAN address as the client, as the health monitor does,
// and the server's connection row shows the scheme the requests actually used.
//
// QML reads the rows and properties and calls the handlers. Made per page by
// DeviceScreens::createNetworkTestScreen and destroyed with the page; a run that ends after it
// is gone changes nothing.
class OrviaPingTestPanelState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made per page by DeviceScreens")

    Q_PROPERTY(bool showBackButton READ showBackButton CONSTANT)
    Q_PROPERTY(bool running READ isRunning NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    // "(" + the grade's label + ")" with a result, else "".
    Q_PROPERTY(QString gradeText READ gradeText NOTIFY changed)
    Q_PROPERTY(QColor gradeColour READ gradeColour NOTIFY changed)
    // The gold control under the figures: "measurement_in_progress" while running, else
    // "retry_measurement".
    Q_PROPERTY(QString measureText READ measureText NOTIFY changed)
    Q_PROPERTY(orvia::PingTestRowModel *qualityRows READ qualityRows CONSTANT)
    Q_PROPERTY(orvia::PingTestRowModel *serverRows READ serverRows CONSTANT)
    Q_PROPERTY(orvia::PingTestRowModel *computerRows READ computerRows CONSTANT)

public:
    explicit OrviaPingTestPanelState(PingTestPanelInputs inputs, QObject *parent = nullptr);
    ~OrviaPingTestPanelState() override;

    [[nodiscard]] bool showBackButton() const { return m_in.showBackButton; }
    [[nodiscard]] bool isRunning() const { return m_running; }
    [[nodiscard]] bool hasResult() const { return m_result.has_value(); }
    [[nodiscard]] QString gradeText() const;
    [[nodiscard]] QColor gradeColour() const;
    [[nodiscard]] QString measureText() const;
    [[nodiscard]] PingTestRowModel *qualityRows() { return &m_quality; }
    [[nodiscard]] PingTestRowModel *serverRows() { return &m_server; }
    [[nodiscard]] PingTestRowModel *computerRows() { return &m_computer; }

    [[nodiscard]] const std::optional<ping_test::LatencyResult> &result() const { return m_result; }
    [[nodiscard]] const std::optional<QDateTime> &diagnosedAt() const { return m_diagnosedAt; }
    [[nodiscard]] const std::optional<QString> &errorText() const { return m_error; }
    // The report the mail and the share carry, for the current connection.
    [[nodiscard]] QString diagnosticBody() const;
    // The mail link sendMail() opens.
    [[nodiscard]] QUrl diagnosticMailUrl() const;

    // Finishes when the first measurement has ended (at once when it already has).
    [[nodiscard]] QCoro::Task<> whenBootstrapped() const;
    // One measurement; finishes when it has ended. Ignored while one runs.
    QCoro::Task<> runDiagnostic();

    // The retry control; ignored while a measurement runs.
    Q_INVOKABLE void retry();
    // The chips; both do nothing while a measurement runs.
    Q_INVOKABLE void sendMail();
    Q_INVOKABLE void share();
    // The network test screen's back button: leaves the page.
    Q_INVOKABLE void back();

Q_SIGNALS:
    void changed();

protected:
    // A language change re-reads the texts made here.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(OrviaPingTestPanelState)

    QCoro::Task<> bootstrap();
    QCoro::Task<> measure(QString base, QString clientIp);
    void rebuild();
    [[nodiscard]] QList<PingTestRow> buildQualityRows() const;
    [[nodiscard]] QList<PingTestRow> buildServerRows() const;
    [[nodiscard]] QList<PingTestRow> buildComputerRows() const;
    [[nodiscard]] QString clientIp() const;

    PingTestPanelInputs m_in;
    std::unique_ptr<HealthUseCases> m_health;
    std::unique_ptr<AuthRepository> m_auth;
    QPointer<OverlaySuppressionRegistry> m_suppression;
    bool m_running = false;
    std::optional<QString> m_localIp;
    ping_test::ComputerFacts m_facts;
    std::optional<QString> m_connectionLabel;
    Json m_deviceInfo = nullptr;
    std::optional<ping_test::LatencyResult> m_result;
    std::optional<QDateTime> m_diagnosedAt;
    std::optional<QString> m_error;
    // The control base of the last run; none before it or without a streamer.
    std::optional<QString> m_usedBase;
    PingTestRowModel m_quality{this};
    PingTestRowModel m_server{this};
    PingTestRowModel m_computer{this};
    Completer<> m_bootstrapped;
};

} // namespace orvia
