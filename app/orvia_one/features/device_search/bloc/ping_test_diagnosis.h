#pragma once

#include "core/device_connection.h"
#include "core/json.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QUrl>

#include <optional>

// The connection test's arithmetic and texts: the latency figures of a run, their grade, the
// labels of the facts it shows, and the diagnostic report. Pure functions, no state.
namespace orvia::ping_test {

// How many health requests one measurement sends.
inline constexpr int SampleRequests = 5;

// One finished measurement.
struct LatencyResult
{
    int avgMs = 0;
    int jitterMs = 0;
    // The share of the requests that got no healthy answer: 0, 20, 40, 60 or 80.
    int lossPercent = 0;
    // The round trips of the healthy answers in whole milliseconds, in request order.
    QList<int> samples = {};

    // None without a sample.
    [[nodiscard]] static std::optional<LatencyResult> fromSamples(const QList<int> &samples);

    friend bool operator==(const LatencyResult &, const LatencyResult &) = default;
};

// The population standard deviation of the samples, rounded; 0 for fewer than two.
[[nodiscard]] int jitterOf(const QList<int> &samples);

// The quality grade of an average round trip: its label key and its colour.
struct QualityGrade
{
    QString labelKey;
    QColor colour;

    friend bool operator==(const QualityGrade &, const QualityGrade &) = default;
};

[[nodiscard]] QualityGrade gradeFor(int avgMs);

// A kind of network connection this computer has, as the connectivity service reports it.
enum class NetworkKind { None, Wifi, Ethernet, Mobile, Other };

// "Wi-Fi", "Ethernet", "Cellular", "None", "-" for no kinds, else the first kind's name.
[[nodiscard]] QString labelForConnectivity(const QList<NetworkKind> &kinds);

// The first of "deviceID", "deviceId", "device_id", "mac" and "macAddress" whose value, as text,
// is not empty.
[[nodiscard]] std::optional<QString> deviceIdFrom(const Json &deviceInfo);

// A value of the device information as text ("" when absent or null).
[[nodiscard]] QString infoText(const Json &deviceInfo, const char *key);

// "-" without a time; else the local time in `locale`'s numeric date form with 24-hour time.
[[nodiscard]] QString formatDiagnosedAt(const std::optional<QDateTime> &at, const QLocale &locale);

// This computer as the panel describes it; "-" for what could not be read.
struct ComputerFacts
{
    QString computerName = QStringLiteral("-");
    QString model = QStringLiteral("-");
    QString brand = QStringLiteral("-");
    QString osVersion = QStringLiteral("-");
    QString appVersion = QStringLiteral("-");
    QString buildNumber = QStringLiteral("-");

    friend bool operator==(const ComputerFacts &, const ComputerFacts &) = default;
};

// What the system tells about itself; any of it may be empty.
struct SystemFacts
{
    QString computerName;
    QString userName;
    QString productName;
    QString displayVersion;
    QString buildNumber;
    // The maker of the operating system.
    QString brand;
};

// The system facts of this computer (QSysInfo and the login name).
[[nodiscard]] SystemFacts readSystemFacts();

// Fills the four system rows of `facts` from `system`: the computer name (else the user name),
// the product name (else the display version), the brand, and the display version with
// "Build " and the build number.
void applySystemFacts(ComputerFacts &facts, const SystemFacts &system);

// Everything the diagnostic report is written from.
struct DiagnosticInputs
{
    std::optional<DeviceConnection> connection = {};
    // The streamer's device information; null when none.
    Json deviceInfo = nullptr;
    std::optional<QString> localIp = {};
    std::optional<QString> connectionLabel = {};
    ComputerFacts computer = {};
    std::optional<LatencyResult> result = {};
    std::optional<QDateTime> diagnosedAt = {};
};

// The report's lines, each ended by a line break.
[[nodiscard]] QString diagnosticBody(const DiagnosticInputs &inputs);

inline constexpr auto MailSubject = "[Orvia One] 진단 정보";

// "mailto:<address>?subject=…&body=…", both values percent-encoded as query components.
[[nodiscard]] QUrl diagnosticMailUrl(const QString &address, const QString &body);

} // namespace orvia::ping_test
