#pragma once

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace orvia {

class Clock;
class OrviaPreferences;

// A download or an install step that did not work; what() is the text the update dialog shows.
class AppUpdateError : public std::runtime_error
{
public:
    explicit AppUpdateError(const QString &message);
};

// A download that a newer one replaced.
class AppUpdateCancelled : public AppUpdateError
{
public:
    AppUpdateCancelled();
};

// Fetches the release of a newer version and hands the user to its download page.
//
// This build never runs what it downloads: "installing" opens the release's download page in
// the desktop's browser (through the desktop's URL handler), where the user takes the package
// for their system. The download itself goes only over https (a redirect to anything else
// fails it), into a folder with a random name that only this user can enter, made on first use
// and removed with the installer; the file is never made executable. Since the folder is new
// in every run, a finished download does not outlive the run.
//
// The installer's version is kept in "pc.update.downloadedVersion".
class PcAppUpdateInstaller : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxRedirects = 8;
    static constexpr std::chrono::seconds ConnectTimeout{30};
    static constexpr std::chrono::seconds ReceiveTimeout{900};

    struct Inputs
    {
        // Both must outlive the installer.
        OrviaPreferences &preferences;
        Clock &clock;
        // The maker's release-download base ("https://host/path", no trailing "/"); anything
        // but an https address makes every download fail.
        QUrl downloadBase;
        // The page the user downloads a release from; must be https.
        QUrl downloadPage;
        // Where the private folder is made. Empty: the system's temporary folder.
        QString folderParent = {};
        // Opens a page in the desktop's browser; false when it could not. Default:
        // QDesktopServices::openUrl.
        std::function<bool(const QUrl &)> openUrl = {};
        // The trust of the downloads. Default: the system's.
        std::optional<QSslConfiguration> tls = {};
    };

    explicit PcAppUpdateInstaller(Inputs inputs, QObject *parent = nullptr);
    ~PcAppUpdateInstaller() override;

    // The installer file in the private folder ("OrviaOneInstall.exe"); empty when the folder
    // could not be made.
    [[nodiscard]] QString savePath();
    // The two addresses tried in order: base + "/OrviaOne-" + version +
    // "-windows-x64-setup.exe", then base + "/Orvia-One-" + versionForDownload(version) +
    // "-prod.exe".
    [[nodiscard]] QStringList candidateUrls(const QString &version) const;

    // Downloads `version`, trying each candidate in turn, and reports its progress in percent
    // (0 first, 100 last; in between only when the size is known). Cancels a download still
    // running, which then fails with AppUpdateCancelled. Fails with the last candidate's
    // failure; "Downloaded installer is empty" for an empty answer.
    QCoro::Task<> download(QString version, std::function<void(int)> onProgress);
    // Opens the download page. Fails with "Installer file missing" when no download is on
    // disk, and when the page cannot be opened.
    QCoro::Task<> install();
    // Forgets the download: the preference, then the file.
    QCoro::Task<> clearPending();

    // Whether a non-empty download is on disk under a stored version (equal to
    // `expectedVersion` when that is not empty).
    [[nodiscard]] bool hasPendingInstall(const QString &expectedVersion = {});
    [[nodiscard]] QString pendingVersion() const;

private:
    Q_DISABLE_COPY_MOVE(PcAppUpdateInstaller)

    struct Run;

    QCoro::Task<> downloadOne(QUrl url, std::shared_ptr<Run> run);
    [[nodiscard]] QNetworkAccessManager &network();

    Inputs m_inputs;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::shared_ptr<Run> m_run;
};

} // namespace orvia
