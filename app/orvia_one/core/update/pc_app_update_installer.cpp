/*
 * Fetches an installer over https into a private folder, records its version, and later opens the
 * release's web page. A download tries the candidate addresses one after the other and stores the
 * version once one of them succeeds. A shared Run carries the cancel flag, the live reply and the
 * progress callback; a waiting coroutine holds it too, so it can still be read after the installer
 * is deleted. Starting a download cancels the one still running. install() needs the file that
 * download() left in this object's folder, and clearPending() drops the record and that file.
 */
#include "orvia_one/core/update/pc_app_update_installer.h"

#include "core/clock.h"
#include "core/network_reply.h"
#include "core/orvia_preferences.h"
#include "orvia_one/core/update/app_version_compare.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStandardPaths>

#include <algorithm>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr auto InstallerFileName = "OrviaOneInstall.exe";
constexpr auto DownloadUserAgent = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36";

bool isHttps(const QUrl &url)
{
    return url.isValid() && url.scheme() == u"https"_s && !url.host().isEmpty();
}

// The total must not be zero. The division rounds down, so 1999 of 2000 bytes gives 99, and the
// clamp holds a count beyond the total at 100.
int percentOf(qint64 received, qint64 total)
{
    return int(std::clamp<qint64>(received * 100 / total, 0, 100));
}

} // namespace ORVIA_UNIT
} // namespace

using ORVIA_UNIT::isHttps;

AppUpdateError::AppUpdateError(const QString &message) : std::runtime_error(message.toStdString())
{ }

AppUpdateCancelled::AppUpdateCancelled() : AppUpdateError(u"Download cancelled"_s)
{ }

struct PcAppUpdateInstaller::Run
{
    bool cancelled = false;
    QPointer<QNetworkReply> reply;
    std::function<void(int)> onProgress;

    // A cancelled run stays silent, so its late bytes cannot move the bar of the download that
    // replaced it.
    void progress(int percent) const
    {
        if (onProgress && !cancelled)
            onProgress(percent);
    }
};

PcAppUpdateInstaller::PcAppUpdateInstaller(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

PcAppUpdateInstaller::~PcAppUpdateInstaller()
{
    // The flag goes up before the abort, so a download that resumes because of the abort already
    // finds itself cancelled.
    if (m_run) {
        m_run->cancelled = true;
        if (m_run->reply)
            m_run->reply->abort();
    }
}

QString PcAppUpdateInstaller::savePath()
{
    // The folder object is kept even when its creation failed, so later calls return an empty path
    // instead of trying again.
    if (!m_folder) {
        const QString parent = m_inputs.folderParent.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::TempLocation)
            : m_inputs.folderParent;
        // Made with a random name and for this user alone (0700), so no other user can put a
        // file of their own where the download lands.
        m_folder = std::make_unique<QTemporaryDir>(parent + u"/orvia-one-update-XXXXXX"_s);
    }
    if (!m_folder->isValid())
        return {};
    return m_folder->filePath(QString::fromLatin1(ORVIA_UNIT::InstallerFileName));
}

QStringList PcAppUpdateInstaller::candidateUrls(const QString &version) const
{
    const QString base = m_inputs.downloadBase.toString();
    return {base + u"/OrviaOne-"_s + version + u"-windows-x64-setup.exe"_s,
        base + u"/Orvia-One-"_s + versionForDownload(version) + u"-prod.exe"_s};
}

QCoro::Task<> PcAppUpdateInstaller::download(QString version, std::function<void(int)> onProgress)
{
    if (m_run) {
        m_run->cancelled = true;
        if (m_run->reply)
            m_run->reply->abort();
    }
    auto run = std::make_shared<Run>();
    run->onProgress = std::move(onProgress);
    m_run = run;

    // The installer can be deleted while an attempt is waiting. This pointer turns null then, and
    // it is checked before a member is touched again.
    QPointer self(this);
    OrviaPreferences &preferences = m_inputs.preferences;
    std::exception_ptr lastFailure;
    for (const QString &url : candidateUrls(version)) {
        if (run->cancelled)
            throw AppUpdateCancelled();
        bool done = false;
        // Made outside the try block: GCC 12 mishandles a temporary task awaited inside one.
        QCoro::Task<> attempt = downloadOne(QUrl(url), run);
        // A QCoro task starts at once and keeps its exception until it is awaited, so even an
        // address refused before any request is caught here.
        try {
            co_await std::move(attempt);
            done = true;
        } catch (const AppUpdateCancelled &) {
            // Cancellation ends the whole download, while another failure is remembered and the
            // next address gets its turn.
            throw;
        } catch (const std::exception &) {
            lastFailure = std::current_exception();
        }
        if (!self || run->cancelled)
            throw AppUpdateCancelled();
        if (done) {
            // The run is cleared before the version is stored, so a download started during that
            // write finds nothing to abort and lets this one finish.
            if (m_run == run)
                m_run.reset();
            co_await preferences.setString(PreferenceKeys::PcUpdateDownloadedVersion, version);
            co_return;
        }
    }
    if (m_run == run)
        m_run.reset();
    if (lastFailure)
        std::rethrow_exception(lastFailure);
    throw AppUpdateError(u"No download address"_s);
}

QCoro::Task<> PcAppUpdateInstaller::downloadOne(QUrl url, std::shared_ptr<Run> run)
{
    const QString path = savePath();
    if (path.isEmpty())
        throw AppUpdateError(u"No private folder for the download"_s);
    // The open below uses NewOnly, which refuses an existing file, so what an earlier attempt left
    // has to go first.
    QFile::remove(path);
    if (!isHttps(url))
        throw AppUpdateError(u"Release download is not https"_s);

    QNetworkRequest request(url);
    // Only https to https: a redirect to plain http fails the download.
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxRedirects);
    // Qt takes milliseconds here: 900 seconds become 900000.
    request.setTransferTimeout(int(std::chrono::milliseconds(ReceiveTimeout).count()));
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(ORVIA_UNIT::DownloadUserAgent));
    if (m_inputs.tls)
        request.setSslConfiguration(*m_inputs.tls);

    // Shared with the readyRead handler, which writes through it as the data arrives.
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw AppUpdateError(u"Download file cannot be written"_s);

    run->progress(0);
    ReplyPtr reply(network().get(request));
    QNetworkReply *raw = reply.get();
    // From here on a newer download or the destructor can abort this request.
    run->reply = raw;
    // The reason when one of the handlers below aborts the request; the reply itself would just
    // report a cancelled operation.
    auto failure = std::make_shared<QString>();
    // The receive time-out only starts once the server answers; until then the connection
    // has its own, shorter one.
    auto connectWatch = std::make_shared<TimerHandle>(
        m_inputs.clock.singleShot(ConnectTimeout, raw, [raw, failure] {
            *failure = u"Connection timed out"_s;
            raw->abort();
        }));
    QObject::connect(
        raw, &QNetworkReply::metaDataChanged, raw, [connectWatch] { connectWatch->cancel(); });
    // Writing piece by piece keeps the installer out of memory. The text is set before abort(),
    // because that can finish the reply at once. The body of an error answer is written as well,
    // and the status check further down rejects it.
    QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, file, failure] {
        const QByteArray chunk = raw->readAll();
        if (file->write(chunk) != chunk.size()) {
            *failure = u"Download file cannot be written"_s;
            raw->abort();
        }
    });
    // An error page's body is no part of the installer: only a success answer moves the bar.
    QObject::connect(
        raw, &QNetworkReply::downloadProgress, raw, [run, raw](qint64 received, qint64 total) {
            const int status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (total > 0 && status >= 200 && status <= 299)
                run->progress(ORVIA_UNIT::percentOf(received, total));
        });

    // The installer may be gone after this wait, so the rest works on locals and the shared run,
    // never on members.
    co_await replyFinished(raw);
    connectWatch->cancel();
    // The order decides the message: an abort also leaves an error on the reply, so cancellation
    // and the handlers' own reason are looked at before the reply's error.
    if (run->cancelled)
        throw AppUpdateCancelled();
    if (!failure->isEmpty())
        throw AppUpdateError(*failure);
    if (reply->error() != QNetworkReply::NoError)
        throw AppUpdateError(reply->errorString());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        throw AppUpdateError(u"HTTP %1"_s.arg(status));
    // Bytes not yet taken by the readyRead handler are still in the reply. The flush brings a late
    // write error to light before success is reported.
    const QByteArray rest = reply->readAll();
    if (file->write(rest) != rest.size() || !file->flush())
        throw AppUpdateError(u"Download file cannot be written"_s);
    file->close();
    run->progress(100);
    if (QFileInfo(path).size() <= 0)
        throw AppUpdateError(u"Downloaded installer is empty"_s);
}

QCoro::Task<> PcAppUpdateInstaller::install()
{
    // savePath() would create the folder, so it is called only when there is a valid one already.
    const QString path = m_folder && m_folder->isValid() ? savePath() : QString();
    if (path.isEmpty() || !QFileInfo::exists(path))
        throw AppUpdateError(u"Installer file missing"_s);
    const QUrl page = m_inputs.downloadPage;
    if (!isHttps(page))
        throw AppUpdateError(u"Download page is not https"_s);
    const bool opened = m_inputs.openUrl ? m_inputs.openUrl(page) : QDesktopServices::openUrl(page);
    if (!opened)
        throw AppUpdateError(u"Download page could not be opened"_s);
    co_return;
}

QCoro::Task<> PcAppUpdateInstaller::clearPending()
{
    QPointer self(this);
    co_await m_inputs.preferences.remove(PreferenceKeys::PcUpdateDownloadedVersion);
    // The folder belongs to the installer and is gone with it, so nothing is left to delete here.
    if (!self)
        co_return;
    if (m_folder && m_folder->isValid())
        QFile::remove(savePath());
}

bool PcAppUpdateInstaller::hasPendingInstall(const QString &expectedVersion)
{
    if (!m_folder || !m_folder->isValid())
        return false;
    // QFileInfo gives size 0 for a missing file, so this covers both a missing and an empty
    // download.
    if (QFileInfo(savePath()).size() <= 0)
        return false;
    const QString stored = pendingVersion();
    if (stored.isEmpty())
        return false;
    // With "1.2.0" stored, an empty expectation and "1.2.0" give true, and "1.3.0" gives false.
    return expectedVersion.isEmpty() || stored == expectedVersion;
}

QString PcAppUpdateInstaller::pendingVersion() const
{
    // Preferences that are not initialised yet count as no stored version.
    if (!m_inputs.preferences.isInitialised())
        return {};
    return m_inputs.preferences.getString(PreferenceKeys::PcUpdateDownloadedVersion)
        .value_or(QString());
}

QNetworkAccessManager &PcAppUpdateInstaller::network()
{
    // Its own client: a download of many megabytes must not hold one of the app client's
    // connections, nor pass its interceptors and logs.
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    return *m_network;
}

} // namespace orvia

#include "moc_pc_app_update_installer.cpp"
