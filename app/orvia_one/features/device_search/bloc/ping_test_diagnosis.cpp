/*
 * Works out a run's average, jitter, loss and grade from its round trips, and turns connection and
 * computer facts into display texts and the diagnostic report. Each function depends on its
 * arguments, except readSystemFacts, which asks the system. Its answer passes through
 * applySystemFacts into ComputerFacts, which diagnosticBody prints beside the LatencyResult; that
 * text then becomes the body given to diagnosticMailUrl. Readers such as infoText return an empty
 * string for a missing value, so a caller can try another source before orDash settles on "-".
 */
#include "orvia_one/features/device_search/bloc/ping_test_diagnosis.h"

#include <QSysInfo>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia::ping_test {

namespace {
namespace ORVIA_UNIT {

QString orDash(const QString &text)
{
    return text.isEmpty() ? u"-"_s : text;
}

QString orDash(const std::optional<QString> &text)
{
    // Absent and present-but-empty end up the same: both print "-".
    return orDash(text.value_or(QString()));
}

QString joined(const QList<int> &numbers)
{
    QStringList parts;
    for (const int number : numbers)
        parts.append(QString::number(number));
    return parts.join(u", "_s);
}

} // namespace ORVIA_UNIT
} // namespace

using ORVIA_UNIT::orDash;

std::optional<LatencyResult> LatencyResult::fromSamples(const QList<int> &samples)
{
    // Without this the divisions by the count below would divide by zero; a run with no healthy
    // answer therefore has no result at all, not one with 100 % loss.
    if (samples.isEmpty())
        return std::nullopt;
    // 64 bits wide, so adding up int samples cannot overflow.
    qint64 sum = 0;
    for (const int sample : samples)
        sum += sample;
    const auto count = static_cast<double>(samples.size());
    // Three samples of five requests give (5 - 3) / 5 * 100 = 40. More samples than requests would
    // make this negative, which the max() below turns into 0.
    const double loss = (SampleRequests - count) / SampleRequests * 100.0;
    // Samples 10, 20 and 40 sum to 70; 70 / 3 = 23.3 gives an average of 23, with jitter 12 and
    // loss 40.
    return LatencyResult{.avgMs = static_cast<int>(std::lround(static_cast<double>(sum) / count)),
        .jitterMs = jitterOf(samples),
        .lossPercent = static_cast<int>(std::lround(std::max(0.0, loss))),
        .samples = samples};
}

int jitterOf(const QList<int> &samples)
{
    if (samples.size() < 2)
        return 0;
    double sum = 0;
    for (const int sample : samples)
        sum += sample;
    const auto count = static_cast<double>(samples.size());
    const double mean = sum / count;
    double squares = 0;
    for (const int sample : samples)
        squares += (sample - mean) * (sample - mean);
    // Divides by the count, not the count less one: 10, 20 and 30 have mean 20 and squares summing
    // to 200, so sqrt(200 / 3) = 8.16 gives 8.
    return static_cast<int>(std::lround(std::sqrt(squares / count)));
}

QualityGrade gradeFor(int avgMs)
{
    // The first 30 ms are not held against the connection, so the limits below lie 30 higher in
    // terms of the average: 79 is still "very_good", 80 is "good", 130 "normal", 230 "bad" and 530
    // "very_bad".
    const int grade = std::max(avgMs - 30, 0);
    if (grade < 50)
        return {u"very_good"_s, QColor::fromRgba(0xFF00FF47)};
    if (grade < 100)
        return {u"good"_s, QColor::fromRgba(0xFFB18658)};
    if (grade < 200)
        return {u"normal"_s, QColor(Qt::white)};
    if (grade < 500)
        return {u"bad"_s, QColor::fromRgba(0xFFFF9800)};
    return {u"very_bad"_s, QColor::fromRgba(0xFFDB4437)};
}

QString labelForConnectivity(const QList<NetworkKind> &kinds)
{
    // The order of these tests sets the priority, not the order of the list: Ethernet followed by
    // Wifi still gives "Wi-Fi".
    if (kinds.contains(NetworkKind::Wifi))
        return u"Wi-Fi"_s;
    if (kinds.contains(NetworkKind::Ethernet))
        return u"Ethernet"_s;
    if (kinds.contains(NetworkKind::Mobile))
        return u"Cellular"_s;
    if (kinds.contains(NetworkKind::None))
        return u"None"_s;
    if (kinds.isEmpty())
        return u"-"_s;
    // Reached only when the list holds nothing but Other.
    return u"Other"_s;
}

QString infoText(const Json &deviceInfo, const char *key)
{
    if (!deviceInfo.is_object())
        return {};
    const auto found = deviceInfo.find(key);
    if (found == deviceInfo.end() || found->is_null())
        return {};
    // Taken as a string because dump() would keep the JSON quotes around it.
    if (found->is_string())
        return fromStd(found->get<std::string>());
    // Numbers and booleans become their JSON text, so 3 gives "3" and true gives "true".
    return fromStd(found->dump());
}

std::optional<QString> deviceIdFrom(const Json &deviceInfo)
{
    // The order is the preference, and an empty value does not end the search: an empty "deviceID"
    // with "mac" set to "A1" gives "A1".
    for (const char *key : {"deviceID", "deviceId", "device_id", "mac", "macAddress"}) {
        const QString value = infoText(deviceInfo, key);
        if (!value.isEmpty())
            return value;
    }
    return std::nullopt;
}

QString formatDiagnosedAt(const std::optional<QDateTime> &at, const QLocale &locale)
{
    if (!at || !at->isValid())
        return u"-"_s;
    const QDateTime local = at->toLocalTime();
    const QString date = locale.toString(local.date(), QLocale::ShortFormat);
    // A locale that yields no date text falls back to a fixed year-first form.
    if (date.isEmpty())
        return local.toString(u"yyyy-MM-dd HH:mm:ss"_s);
    return date + u' ' + local.toString(u"HH:mm:ss"_s);
}

SystemFacts readSystemFacts()
{
    SystemFacts facts;
    facts.computerName = QSysInfo::machineHostName();
    // USERNAME counts only when USER is not set.
    facts.userName = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    facts.productName = QSysInfo::prettyProductName();
    facts.displayVersion = QSysInfo::productVersion();
    facts.buildNumber = QSysInfo::kernelVersion();
#ifdef Q_OS_WIN
    facts.brand = u"Microsoft"_s;
#else
    facts.brand = QSysInfo::productType();
#endif
    return facts;
}

void applySystemFacts(ComputerFacts &facts, const SystemFacts &system)
{
    const QString name = system.computerName.trimmed();
    facts.computerName = orDash(name.isEmpty() ? system.userName.trimmed() : name);
    const QString product = system.productName.trimmed();
    facts.model = orDash(product.isEmpty() ? system.displayVersion.trimmed() : product);
    facts.brand = orDash(system.brand.trimmed());
    QStringList os;
    if (!system.displayVersion.trimmed().isEmpty())
        os.append(system.displayVersion.trimmed());
    // This is the system's build number. facts.buildNumber belongs to the app and is left alone
    // here, as is facts.appVersion. Version "11" with build "22631" reads "11 Build 22631".
    os.append(u"Build "_s + system.buildNumber);
    facts.osVersion = os.join(u' ');
}

QString diagnosticBody(const DiagnosticInputs &in)
{
    const DeviceConnection connection = in.connection.value_or(DeviceConnection{});
    // The streamer's own answer wins over what the connection has stored; "-" appears only when
    // both are empty.
    const auto infoOr = [&in](const char *key, const std::optional<QString> &fallback) {
        const QString value = infoText(in.deviceInfo, key);
        return orDash(value.isEmpty() ? fallback.value_or(QString()) : value);
    };
    QStringList lines{
        u"[Orvia One] Diagnostic"_s,
        u"Device: "_s + infoOr("deviceName", connection.name),
        u"Orvia IP: "_s + orDash(DeviceConnection::softApDisplayIp(connection.ip)),
        u"Orvia One IP: "_s + orDash(in.localIp),
        u"Version: "_s + infoOr("deviceVersion", connection.version),
        u"Type: "_s + infoOr("deviceType", connection.type),
        u"Device ID: "_s + orDash(deviceIdFrom(in.deviceInfo)),
        u"Connection: "_s + orDash(in.connectionLabel),
        u"My device: "_s + in.computer.computerName + u" / "_s + in.computer.model + u" / "_s
            + in.computer.brand,
        u"OS: "_s + in.computer.osVersion,
        u"App: "_s + in.computer.appVersion + u"+"_s + in.computer.buildNumber,
    };
    // The figures are left out entirely without a result, so a report made before a measurement
    // has no zeros that could pass for measured values.
    if (in.result) {
        lines.append(u"Avg RTT: "_s + QString::number(in.result->avgMs) + u"ms"_s);
        lines.append(u"Jitter: "_s + QString::number(in.result->jitterMs) + u"ms"_s);
        lines.append(u"Packet loss: "_s + QString::number(in.result->lossPercent) + u"%"_s);
        lines.append(u"Samples: "_s + ORVIA_UNIT::joined(in.result->samples));
    }
    if (in.diagnosedAt)
        lines.append(u"Diagnosed at: "_s + in.diagnosedAt->toString(Qt::ISODateWithMs));
    QString body;
    for (const QString &line : std::as_const(lines))
        body += line + u'\n';
    return body;
}

QUrl diagnosticMailUrl(const QString &address, const QString &body)
{
    QUrl url;
    url.setScheme(u"mailto"_s);
    url.setPath(address);
    // Encoding both values keeps characters of the report from being read as query syntax: "&"
    // becomes %26, "+" becomes %2B and a line break %0A.
    const QByteArray query = "subject=" + QUrl::toPercentEncoding(QString::fromUtf8(MailSubject))
        + "&body=" + QUrl::toPercentEncoding(body);
    // The encoded query is plain ASCII, so Latin-1 loses nothing, and StrictMode takes the percent
    // sequences as they stand.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

} // namespace orvia::ping_test
