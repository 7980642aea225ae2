#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace orvia::test {

// A network namespace joined to this machine by a veth pair, on a /24 of 198.18.0.0/15 that
// no real network uses (tests/scripts/netns_lab.sh). The host side holds <subnet>.1 and the
// extra addresses asked for; the namespace holds <subnet>.2; every other address of the /24
// refuses connections at once. Everything is torn down when the lab is destroyed, also after
// a failed test; names carry the process id and a random part, so runs never meet.
class NetnsLab
{
public:
    // `hostOctets`: the extra host-side addresses, as last octets (3 to 254).
    explicit NetnsLab(QList<int> hostOctets = {});
    ~NetnsLab();
    NetnsLab(const NetnsLab &) = delete;
    NetnsLab &operator=(const NetnsLab &) = delete;

    // Empty when the lab is up; else why it could not be made (for QSKIP).
    [[nodiscard]] const QString &unavailableReason() const { return m_reason; }
    [[nodiscard]] bool isUp() const { return m_reason.isEmpty(); }

    [[nodiscard]] QString subnet() const { return m_subnet; } // "198.18.77"
    [[nodiscard]] QString hostAddress() const { return m_subnet + QStringLiteral(".1"); }
    [[nodiscard]] QString namespaceAddress() const { return m_subnet + QStringLiteral(".2"); }
    [[nodiscard]] QString address(int octet) const
    {
        return m_subnet + QLatin1Char('.') + QString::number(octet);
    }
    [[nodiscard]] QString hostInterface() const { return m_hostInterface; }

    // Starts avahi-daemon in the namespace publishing one service; false with the reason in
    // `error` when it does not come up.
    bool publishService(
        const QString &name, const QString &type, int port, const QStringList &txt, QString *error);

private:
    QString runScript(const QStringList &arguments) const;

    QString m_reason;
    QString m_namespace;
    QString m_hostInterface;
    QString m_subnet;
    QTemporaryDir m_dir;
    bool m_created = false;
};

} // namespace orvia::test
