#pragma once

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

class PcAppUpdateInstaller;

// The app's own update: which version the cloud names for the connected streamer, the
// download of a newer one, and the install dialog. App-wide, made by the start-up and read by
// the update overlay and the side navigation. Every change raises changed().
//
// Download states: idle → downloading (progress 0..100) → ready (installer on disk, dialog
// opened) or failed (last error, dialog opened with a retry). Only one download runs at a
// time; calls while one runs are ignored.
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
    // -1 while no download runs.
    Q_PROPERTY(int downloadProgress READ downloadProgressValue NOTIFY changed)
    Q_PROPERTY(bool downloading READ isDownloading NOTIFY changed)
    Q_PROPERTY(bool installerReady READ isInstallerReady NOTIFY changed)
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
    [[nodiscard]] std::optional<int> downloadProgress() const { return m_downloadProgress; }
    [[nodiscard]] const std::optional<QString> &lastError() const { return m_lastError; }
    [[nodiscard]] bool isDownloading() const { return m_downloading; }
    [[nodiscard]] bool isInstallerReady() const { return m_installerReady; }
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
    [[nodiscard]] int downloadProgressValue() const { return m_downloadProgress.value_or(-1); }
    // No download running and an installer ready.
    [[nodiscard]] bool showSidebarInstallButton() const;

    // Trimmed; empty counts as absent.
    void setRcVersion(const QString &version);
    // Forgets the rc version.
    void clear();
    // Whether `version` is at least the rc version; nothing while either is empty.
    [[nodiscard]] std::optional<bool> isLatest(const QString &version) const;

    void openInstallDialog();
    void closeInstallDialog();
    // Remembers what the dialog shows about the update, and forgets the last error.
    void prepareDesktopUpdate(
        const QString &currentVersion, const QString &releaseNotes, const QString &version);
    // Downloads `version` unless a download runs or it is ready already; an installer of that
    // version already on disk only opens the dialog. Never fails: a failure becomes lastError.
    QCoro::Task<> startDesktopDownload(QString version);
    // startDesktopDownload with the download version, when there is one.
    QCoro::Task<> retryDesktopDownload();
    // Hands over to the installer; a failure becomes lastError.
    QCoro::Task<> install();
    // A download kept from before is ready again, without opening the dialog.
    void restorePendingInstall();

    // The side navigation's button toggles the dialog.
    Q_INVOKABLE void onSidebarUpdateTap();
    Q_INVOKABLE void blocToCloseInstallDialog() { closeInstallDialog(); }
    Q_INVOKABLE void blocToInstall();
    Q_INVOKABLE void blocToRetryDownload();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(AppUpdateStatusController)

    void setProgress(int percent);

    PcAppUpdateInstaller &m_installer;
    std::optional<QString> m_rcVersion;
    std::optional<QString> m_currentVersion;
    std::optional<QString> m_downloadVersion;
    std::optional<QString> m_releaseNotes;
    std::optional<int> m_downloadProgress;
    std::optional<QString> m_lastError;
    bool m_installerReady = false;
    bool m_installDialogOpen = false;
    bool m_downloading = false;
};

} // namespace orvia
