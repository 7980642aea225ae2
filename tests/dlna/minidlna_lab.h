#pragma once

#include <QString>
#include <QTemporaryDir>

namespace orvia::test {

// A MiniDLNA server in a network namespace of its own, joined to this machine by a veth pair
// on a /24 of 198.18.0.0/15 that no real network uses (tests/scripts/netns_lab.sh). It serves
// a folder of two short WAV tracks and a cover picture that the lab writes; with `subFolder`
// also a folder "Disc 2" beside them with a third track. Everything is torn down when the lab
// is destroyed.
class MiniDlnaLab
{
public:
    explicit MiniDlnaLab(bool subFolder = false);
    ~MiniDlnaLab();
    MiniDlnaLab(const MiniDlnaLab &) = delete;
    MiniDlnaLab &operator=(const MiniDlnaLab &) = delete;

    // Empty when the server is up; else why it could not be started.
    [[nodiscard]] const QString &unavailableReason() const { return m_reason; }
    [[nodiscard]] bool isUp() const { return m_reason.isEmpty(); }

    [[nodiscard]] QString hostInterface() const { return m_hostInterface; }
    [[nodiscard]] QString hostAddress() const { return m_subnet + QStringLiteral(".1"); }
    [[nodiscard]] QString serverAddress() const { return m_subnet + QStringLiteral(".2"); }
    [[nodiscard]] static QString friendlyName() { return QStringLiteral("Orvia Test Library"); }

private:
    QString runLabScript(const QStringList &arguments) const;
    QString startServer(bool subFolder);

    QString m_reason;
    QString m_namespace;
    QString m_hostInterface;
    QString m_subnet;
    QTemporaryDir m_dir;
    bool m_created = false;
};

} // namespace orvia::test
