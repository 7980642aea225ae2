#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class Clock;
class OrviaImageDiskCache;
class OrviaImageMemoryCache;

// One picture to load at one decode size.
struct OrviaImageRequest
{
    QString url;
    QString cacheKey;
    int decodeWidth = 512;
    // The most pixels high it is decoded, for a picture fitted into a box (a tall one would
    // come out taller than it is drawn at the box's width); 0: as high as its width makes it.
    int decodeHeight = 0;
    // Bounds of the scaled copy the disk cache keeps; none: the bytes as they came.
    std::optional<int> diskMaxWidth = {};
    std::optional<int> diskMaxHeight = {};
    // A file of the disk cache to decode instead of downloading.
    std::optional<QString> filePath = {};
    // Downloads again and keeps nothing on disk.
    bool fresh = false;
};

struct OrviaImageResult
{
    // The memory-cache entry of the decoded picture; empty on failure.
    QString entry;
    // The error's text (network, time-out or decode failure); empty on success.
    QString error;
    // Where the disk cache stored the downloaded picture, when it did.
    std::optional<QString> storedPath = {};
};

// Decodes `bytes` at `decodeWidth` pixels wide at most and, with a `decodeHeight` above 0, at
// most that high (aspect kept; never enlarged). Pure; runs on worker threads. A failure's text
// contains "decode".
struct OrviaDecodedImage
{
    QImage image;
    QString error;
};
[[nodiscard]] OrviaDecodedImage orviaDecodeImage(
    const QByteArray &bytes, int decodeWidth, int decodeHeight = 0);

// Downloads and decodes pictures. Plain art fetches need none of the app HTTP client's
// interceptors (no session headers, no re-sends, no logging of bodies), so they share one
// QNetworkAccessManager of their own and cannot queue behind API calls. One download runs
// per URL however many controls wait for it, at most `concurrentFetches` at a time, each one
// counted until its picture is decoded: downloads never run ahead of the decoders, so no more
// than that many downloaded pictures wait in memory. Reading, storing and decoding run on
// worker threads, never on the UI thread.
class OrviaImageLoader : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds StallTimeout{15'000};
    // The most a picture's download may hold: past it (or when the server announces more) the
    // download ends as failed instead of filling memory. No cover comes near it.
    static constexpr qint64 MaximumImageBytes = 32 * 1024 * 1024;

    using Done = std::function<void(const OrviaImageResult &)>;

    OrviaImageLoader(Clock &clock, OrviaImageMemoryCache &memory, QObject *parent = nullptr);
    ~OrviaImageLoader() override;

    void setConcurrentFetches(int limit);
    // Downloads through `network` instead of the loader's own (nullptr: its own again).
    void setNetworkAccess(QNetworkAccessManager *network) { m_networkOverride = network; }
    // The TLS trust of https pictures from then on: the app's own, that of its HTTP client, so
    // that a picture is trusted where the service that named it is. Unset: the platform's.
    void setTlsConfiguration(const QSslConfiguration &configuration) { m_tls = configuration; }
    void setDiskCache(std::shared_ptr<OrviaImageDiskCache> diskCache)
    {
        m_diskCache = std::move(diskCache);
    }

    // Loads `request` and calls `done` on the UI thread unless `context` is gone. A picture
    // already in memory answers at once (synchronously). A download still queued when every
    // context that asked for it has gone never starts.
    void load(const OrviaImageRequest &request, QObject *context, Done done);

    // Downloads started, for tests and the benchmark.
    [[nodiscard]] int downloadCount() const { return m_downloadCount; }

    // The memory-cache entry of the picture `request` asks for.
    [[nodiscard]] static QString entryOf(const OrviaImageRequest &request);

private:
    struct Waiter
    {
        QPointer<QObject> context;
        Done done;
    };
    struct Download;

    // `decoded` runs on the UI thread once the picture is decoded (or failed to).
    void startDecode(const OrviaImageRequest &request, QByteArray bytes, bool fromFile,
        std::function<void()> decoded = {});
    // Frees a download's slot for the next queued picture.
    void releaseDownloadSlot();
    void finishEntry(const QString &entry, const OrviaImageResult &result);
    void enqueueDownload(const OrviaImageRequest &request);
    // Downloads the next queued pictures, up to the limit; a picture that none of its askers
    // waits for any more (each one's context is gone) is dropped unfetched.
    void startQueuedDownloads();
    [[nodiscard]] bool anyoneWaitsFor(const QString &url) const;
    void dropQueued(const QString &url);
    void startDownload(const QString &url);
    void finishDownload(const QString &url, QByteArray bytes, QString error);

    Clock &m_clock;
    OrviaImageMemoryCache &m_memory;
    // Shared with the workers that store into it: a recovery may drop it meanwhile.
    std::shared_ptr<OrviaImageDiskCache> m_diskCache;
    QNetworkAccessManager m_network;
    QPointer<QNetworkAccessManager> m_networkOverride;
    std::optional<QSslConfiguration> m_tls;
    int m_concurrentFetches = 8;
    // Downloads running, or downloaded and not yet decoded.
    int m_activeDownloads = 0;
    int m_downloadCount = 0;
    // Waiters per memory entry while its picture loads.
    QHash<QString, QList<Waiter>> m_entryWaiters;
    // The requests waiting for each URL's one download.
    QHash<QString, QList<OrviaImageRequest>> m_urlRequests;
    QList<QString> m_queuedUrls;
    QHash<QString, std::shared_ptr<Download>> m_downloads;
};

} // namespace orvia
