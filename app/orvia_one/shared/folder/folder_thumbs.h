#pragma once

#include "core/clock.h"
#include "data/discovery/cover_art_udp.h"
#include "models/folder_entry.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace orvia {

class StreamerStorage;

// ---- The shared steps of the USB and SMB browsers' thumbnails ----

// The picture of an entry: the URL the browser found (`cached`), else the listing's own
// (`entryThumb`), made absolute by `absoluteUrl` (the folder use case's absoluteImageUrl,
// which keeps only the connected streamer's own pictures). A video browser shows only the
// streamer's video pictures (port 8000 art, port 8080 files). None when nothing is left.
[[nodiscard]] std::optional<QString> resolveFolderBrowseThumb(const std::optional<QString> &cached,
    const std::optional<QString> &entryThumb, bool isVideo,
    const std::function<std::optional<QString>(const std::optional<QString> &)> &absoluteUrl);

// The cover standing for a folder (`isFolder`) or for a file (its parent folder), probed on
// the streamer. `folders` must outlive the task.
[[nodiscard]] QCoro::Task<std::optional<QString>> fetchFolderBrowseCover(
    StreamerStorage *folders, bool isFolder, bool isVideo, QString path);

// The listed paths an embedded-art answer's file name may stand for: the name itself, then its
// storage form when that differs.
[[nodiscard]] QStringList folderThumbUdpPathCandidates(const std::optional<QString> &filename);

// `paths` under their parent folders, the folders in the order their first path came; paths
// without a parent folder are left out.
[[nodiscard]] QList<std::pair<QString, QStringList>> folderThumbGroupByParent(
    const QStringList &paths);

// ---- The thumbnail jobs of one browser ----

// The pictures a folder browser finds for its entries while the user looks at a folder,
// kept by entry path. Each new entries list (a folder, a further page, a change of the view
// mode) starts the jobs again, and each skips what is known:
// - folder covers, probed two at a time, 400 ms after the list came;
// - in a video folder, the cover of each file's parent folder (one probe per folder);
// - in any other folder, the art embedded in each file, asked from the streamer over its
//   thumbnail channel in batches (24 at once, 100 after 400 ms, 100 every 1.5 s after that),
//   each file once per folder visit; answers are matched back to the listed files by path
//   (storage or mount form, any letter case, or a base name only one listed file has) and
//   kept pending while they match nothing.
// A reset (the folder changed) or dispose() stops the jobs and makes late answers harmless.
// thumbChanged() names each entry whose picture changed.
class FolderThumbResolver : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds FolderCoverDelay{400};
    static constexpr std::chrono::milliseconds SecondBatchDelay{400};
    static constexpr std::chrono::milliseconds LaterBatchDelay{1500};
    static constexpr int FirstBatch = 24;
    static constexpr int LaterBatch = 100;

    struct Inputs
    {
        StreamerStorage &folders; // must outlive the resolver
        Clock &clock;
        bool isVideo = false;
    };

    explicit FolderThumbResolver(Inputs inputs, QObject *parent = nullptr);
    ~FolderThumbResolver() override;

    // The picture to show for `entry`; none: the placeholder.
    [[nodiscard]] std::optional<QString> resolveThumb(const FolderEntry &entry) const;
    // `entry` as a play queue or an action sheet takes it: with the picture found for it.
    [[nodiscard]] FolderEntry entryForQueue(const FolderEntry &entry) const;

    // Starts the jobs for a new entries list (the folder's whole list, not a filtered one).
    void onEntriesChanged(const QList<FolderEntry> &entries);
    // One answer of the thumbnail channel.
    void onUdpThumb(const OrviaThumbUdpMessage &reply);
    // Follows the thumbnail channel's answers from now on.
    void listen();
    // The folder changed: everything found and asked for is forgotten.
    void resetThumbs();
    // The browser is gone: nothing more is asked or changed.
    void dispose();

    [[nodiscard]] const QHash<QString, QString> &thumbs() const { return m_thumbs; }
    [[nodiscard]] int udpRequested() const { return m_udpRequested; }
    [[nodiscard]] int pendingReplies() const { return int(m_pendingUdp.size()); }

Q_SIGNALS:
    void thumbChanged(const QString &path);

private:
    Q_DISABLE_COPY_MOVE(FolderThumbResolver)

    [[nodiscard]] bool mounted() const { return !m_disposed; }
    QCoro::Task<> prefetchFolderThumbs(QList<FolderEntry> entries);
    QCoro::Task<> runOne(FolderEntry entry, int generation);
    QCoro::Task<> prefetchFileParentCovers(QList<FolderEntry> entries);
    void requestUdpThumbs(const QList<FolderEntry> &entries);
    void processBatch(QStringList files, int offset, int generation);
    void flushPendingUdp();
    QCoro::Task<> handleReply(OrviaThumbUdpMessage reply);
    [[nodiscard]] std::optional<QString> fileKeyForUdp(const OrviaThumbUdpMessage &reply) const;
    [[nodiscard]] std::optional<QString> matchFilePath(const QString &path) const;
    void upsertThumb(const QString &key, const QString &url);
    void store(const QString &path, const QString &url, bool announce);
    void setUdpWanted(QStringList files);
    void indexUdpWanted() const;

    Inputs m_in;
    QHash<QString, QString> m_thumbs;
    // The files of the current list, in list order, and the same looked up by their path
    // without its storage prefix (the first of the list's files so stripped) and by their last
    // segment (empty where two files share it): an answer is matched without a walk over a
    // long list.
    QStringList m_udpWanted;
    mutable QSet<QString> m_udpWantedSet;
    mutable QHash<QString, QString> m_udpWantedByStripped;
    mutable QHash<QString, QString> m_udpWantedByName;
    mutable bool m_udpWantedIndexed = false;
    QList<OrviaThumbUdpMessage> m_pendingUdp;
    std::vector<TimerHandle> m_batches;
    std::vector<TimerHandle> m_folderJobs;
    QMetaObject::Connection m_listening;
    int m_thumbGeneration = 0;
    int m_udpGeneration = 0;
    int m_udpRequested = 0;
    bool m_disposed = false;
};

} // namespace orvia
