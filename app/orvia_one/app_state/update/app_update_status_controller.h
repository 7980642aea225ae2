#pragma once

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

class PcAppUpdateInstaller;

// The app's own update: which version the cloud names for the connected streamer, the newer
// version offered, and the install dialog. App-wide, made by the start-up and read by the update
// overlay and the side navigation. Every change raises changed().
//
// The releases are Windows installers, which cannot run on this desktop: an update is offered
// as its download page (the installer opens it), nothing is downloaded, and nothing is kept
// from one run to the next. States: nothing offered → offered (dialog opened; install opens the
// page, a failure to open it becomes the last error).
class AppUpdateStatusController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the start-up")

    Q_PROPERTY(QString currentVersion READ currentVersionText NOTIFY changed)
    Q_PROPERTY(QString downloadVersion READ downloadVersionText NOTIFY changed)
    Q_PROPERTY(QString lastError READ lastErrorText NOTIFY changed)
    // The non-empty lines of the release notes, trimmed.
    Q_PROPERTY(QStringList releaseNoteLines READ releaseNoteLines NOTIFY changed)
    Q_PROPERTY(bool installDialogOpen READ isInstallDialogOpen NOTIFY changed)
    Q_PROPERTY(bool showSidebarInstallButton READ showSidebarInstallButton NOTIFY changed)

public:
    // `installer` must outlive the controller.
    explicit AppUpdateStatusController(PcAppUpdateInstaller &installer, QObject *parent = nullptr);
    ~AppUpdateStatusController() override;

    [[nodiscard]] PcAppUpdateInstaller &installer() const { return m_installer; }

    [[nodiscard]] const std::optional<QString> &rcVersion() const { return m_rcVersion; }
    [[nodiscard]] const std::optional<QString> &currentVersion() const { return m_currentVersion; }
    [[nodiscard]] const std::optional<QString> &downloadVersion() const
    {
        return m_downloadVersion;
    }
    [[nodiscard]] const std::optional<QString> &releaseNotes() const { return m_releaseNotes; }
    [[nodiscard]] const std::optional<QString> &lastError() const { return m_lastError; }
    // A newer version is offered (its download version is set).
    [[nodiscard]] bool isUpdateOffered() const { return m_updateOffered; }
    [[nodiscard]] bool isInstallDialogOpen() const { return m_installDialogOpen; }

    [[nodiscard]] QString currentVersionText() const
    {
        return m_currentVersion.value_or(QString());
    }
    [[nodiscard]] QString downloadVersionText() const
    {
        return m_downloadVersion.value_or(QString());
    }
    [[nodiscard]] QString lastErrorText() const { return m_lastError.value_or(QString()); }
    [[nodiscard]] QStringList releaseNoteLines() const;
    // An update is offered.
    [[nodiscard]] bool showSidebarInstallButton() const { return m_updateOffered; }

    // Trimmed; empty counts as absent.
    void setRcVersion(const QString &version);
    // Forgets the rc version.
    void clear();
    // Whether `version` is at least the rc version; nothing while either is empty.
    [[nodiscard]] std::optional<bool> isLatest(const QString &version) const;

    void openInstallDialog();
    void closeInstallDialog();
    // Offers `version`, newer than `currentVersion`: remembers what the dialog shows about it,
    // forgets the last error and opens the dialog. Nothing when that version is offered
    // already, so the hourly checks do not open the dialog again.
    void offerDesktopUpdate(
        const QString &currentVersion, const QString &releaseNotes, const QString &version);
    // Opens the download page; a failure becomes lastError.
    QCoro::Task<> install();

    // The side navigation's button toggles the dialog.
    void onSidebarUpdateTap();
    void blocToInstall();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(AppUpdateStatusController)

    PcAppUpdateInstaller &m_installer;
    std::optional<QString> m_rcVersion;
    std::optional<QString> m_currentVersion;
    std::optional<QString> m_downloadVersion;
    std::optional<QString> m_releaseNotes;
    std::optional<QString> m_lastError;
    bool m_updateOffered = false;
    bool m_installDialogOpen = false;
};

} // namespace orvia
