/*
 * Finds and caches a picture for each entry of a folder browser. A new list starts a delayed cover
 * search for its folders; for its files it starts either a search in their parent folders (video)
 * or batched requests whose answers come back as messages and are matched to the listed paths.
 * Results land in one map from path to URL, and thumbChanged tells the view when a picture was
 * found. Work that spans a wait carries a generation number, so results that belong to a list
 * already reset are dropped.
 */
#include "orvia_one/shared/folder/folder_thumbs.h"

#include "core/detach.h"
#include "sources/folder/streamer_storage.h"
#include "usecases/playable_queue_helpers.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The last non-empty "/" segment; "" when there is none.
QString lastNonEmptySegment(const QString &path)
{
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.constLast();
}

QStringList filePaths(const QList<FolderEntry> &entries)
{
    QStringList paths;
    for (const FolderEntry &entry : entries) {
        if (!entry.isDir && !entry.path.isEmpty())
            paths.append(entry.path);
    }
    return paths;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::optional<QString> resolveFolderBrowseThumb(const std::optional<QString> &cached,
    const std::optional<QString> &entryThumb, bool isVideo,
    const std::function<std::optional<QString>(const std::optional<QString> &)> &absoluteUrl)
{
    // A cached value wins, but a blank one, which marks a search without result, falls through to
    // the entry's own thumbnail.
    QString text = cached.value_or(QString()).trimmed();
    if (text.isEmpty())
        text = entryThumb.value_or(QString()).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Every picture, found or listed, is one of the connected streamer's own: a URL of another
    // host or scheme gives the placeholder.
    const std::optional<QString> url = absoluteUrl(text);
    if (!url || url->isEmpty())
        return std::nullopt;
    return isVideo ? resolveLocalVideoThumbnailUrl(url) : url;
}

// Looks in the folder itself, or for a file in the directory coverSearchDir names. The path is
// taken by value, as the coroutine can outlast the caller's string.
QCoro::Task<std::optional<QString>> fetchFolderBrowseCover(
    StreamerStorage *folders, bool isFolder, bool isVideo, QString path)
{
    std::optional<QString> probe;
    if (isFolder) {
        QString folder = path;
        // "/a/b//" becomes "/a/b"; a path of slashes alone becomes empty and ends below without a
        // probe.
        while (folder.endsWith(u'/'))
            folder.chop(1);
        probe = folder.trimmed();
    } else {
        probe = StreamerStorage::coverSearchDir(path);
    }
    if (!folders || !probe || probe->isEmpty())
        co_return std::nullopt;
    auto probing = folders->probeFolderCover(*probe);
    const std::optional<QString> cover = co_await std::move(probing);
    if (!cover || cover->isEmpty())
        co_return std::nullopt;
    co_return isVideo ? resolveLocalVideoThumbnailUrl(cover) : cover;
}

QStringList folderThumbUdpPathCandidates(const std::optional<QString> &filename)
{
    const QString name = filename.value_or(QString()).trimmed();
    if (name.isEmpty())
        return {};
    // The name as received comes first, so it is preferred when both forms would match a listed
    // file.
    QStringList candidates{name};
    const QString storage = StreamerStorage::normalizeUdpFilenameToStoragePath(name);
    if (!storage.isEmpty() && storage != name)
        candidates.append(storage);
    return candidates;
}

QList<std::pair<QString, QStringList>> folderThumbGroupByParent(const QStringList &paths)
{
    QList<std::pair<QString, QStringList>> groups;
    // Maps a parent to its position in the groups, which keeps them in first-seen order. If three
    // paths have the parents /a, /b and /a, the result is /a with the first and third, then /b
    // with the second.
    QHash<QString, qsizetype> at;
    for (const QString &path : paths) {
        const std::optional<QString> parent = StreamerStorage::coverSearchDir(path);
        if (!parent || parent->isEmpty())
            continue;
        const auto known = at.constFind(*parent);
        if (known != at.constEnd()) {
            groups[*known].second.append(path);
            continue;
        }
        at.insert(*parent, groups.size());
        groups.append({*parent, QStringList{path}});
    }
    return groups;
}

FolderThumbResolver::FolderThumbResolver(Inputs inputs, QObject *parent)
    : QObject(parent), m_in(inputs)
{ }

FolderThumbResolver::~FolderThumbResolver()
{
    dispose();
}

// Answers from the cache and the entry alone and starts no search, so it can be called for each
// row drawn.
std::optional<QString> FolderThumbResolver::resolveThumb(const FolderEntry &entry) const
{
    const auto cached = m_thumbs.constFind(entry.path);
    return resolveFolderBrowseThumb(
        cached == m_thumbs.constEnd() ? std::nullopt : std::optional<QString>(*cached),
        entry.thumbnailUrl, m_in.isVideo,
        [this](const std::optional<QString> &text) { return m_in.folders.absoluteImageUrl(text); });
}

FolderEntry FolderThumbResolver::entryForQueue(const FolderEntry &entry) const
{
    const std::optional<QString> thumb = resolveThumb(entry);
    if (!thumb || thumb->isEmpty())
        return entry;
    FolderEntry copy = entry;
    copy.thumbnailUrl = *thumb;
    // A key can only be set on an object, so any other kind of JSON value is replaced by an empty
    // one.
    copy.raw = entry.raw.is_object() ? entry.raw : Json::object();
    copy.raw["thumbnail"] = thumb->toStdString();
    return copy;
}

void FolderThumbResolver::onEntriesChanged(const QList<FolderEntry> &entries)
{
    if (!mounted())
        return;
    // The folder covers wait for the list to settle on screen; a timer rather than a delay,
    // so that nothing waits on when the resolver goes.
    m_folderJobs.push_back(m_in.clock.singleShot(FolderCoverDelay, this, [this, entries] {
        if (mounted())
            detach(prefetchFolderThumbs(entries), u"folder.thumbs.folders"_s);
    }));
    if (m_in.isVideo)
        detach(prefetchFileParentCovers(entries), u"folder.thumbs.videoCovers"_s);
    else
        requestUdpThumbs(entries);
}

void FolderThumbResolver::listen()
{
    // One connection at most, or each reply would be handled twice; after dispose it is not made
    // again.
    if (m_listening || m_disposed)
        return;
    m_listening = connect(&m_in.folders.embeddedArtMessages(), &OrviaThumbUdp::messageReceived,
        this, &FolderThumbResolver::onUdpThumb);
}

void FolderThumbResolver::resetThumbs()
{
    // Coroutines still waiting compare their saved number with this one when they resume, and stop
    // without storing into the emptied map.
    ++m_thumbGeneration;
    ++m_udpGeneration;
    m_batches.clear();
    m_folderJobs.clear();
    m_udpRequested = 0;
    m_pendingUdp.clear();
    m_thumbs.clear();
    setUdpWanted({});
}

void FolderThumbResolver::dispose()
{
    ++m_thumbGeneration;
    ++m_udpGeneration;
    m_batches.clear();
    m_folderJobs.clear();
    m_disposed = true;
    if (m_listening)
        disconnect(m_listening);
    m_listening = {};
}

QCoro::Task<> FolderThumbResolver::prefetchFolderThumbs(QList<FolderEntry> entries)
{
    if (!mounted() || entries.isEmpty())
        co_return;
    // The resolver may be deleted while a probe is awaited. The checks after a wait test self
    // first, because mounted() and the generation belong to the object.
    QPointer self(this);
    const int generation = m_thumbGeneration;
    QList<FolderEntry> folders;
    for (const FolderEntry &entry : entries) {
        if (entry.isDir && !entry.path.isEmpty())
            folders.append(entry);
    }
    // Five folders are searched as two, two and one; the next pair starts when both of the last
    // pair have ended.
    for (qsizetype at = 0; at < folders.size(); at += 2) {
        if (!self || !mounted() || generation != m_thumbGeneration)
            co_return;
        // Two probes at a time: both start before either is awaited.
        auto first = runOne(folders.at(at), generation);
        std::optional<QCoro::Task<>> second;
        if (at + 1 < folders.size())
            second.emplace(runOne(folders.at(at + 1), generation));
        co_await std::move(first);
        if (second)
            co_await std::move(*second);
    }
}

QCoro::Task<> FolderThumbResolver::runOne(FolderEntry entry, int generation)
{
    const std::optional<QString> known = resolveThumb(entry);
    if (known && !known->isEmpty()) {
        // The picture came with the entry itself, so it is cached without a signal: resolveThumb
        // already gave the same one.
        if (m_thumbs.value(entry.path) != *known)
            store(entry.path, *known, false);
        co_return;
    }
    // An entry without a usable picture means this folder was searched before; it is not searched
    // again until resetThumbs.
    if (m_thumbs.contains(entry.path))
        co_return;
    QPointer self(this);
    auto fetching = fetchFolderBrowseCover(&m_in.folders, true, m_in.isVideo, entry.path);
    const std::optional<QString> cover = co_await std::move(fetching);
    if (!self || !mounted() || generation != m_thumbGeneration)
        co_return;
    // A miss is stored as an empty string to stop further probes, and is not announced.
    if (cover && !cover->isEmpty())
        store(entry.path, *cover, true);
    else
        store(entry.path, QString(), false);
}

QCoro::Task<> FolderThumbResolver::prefetchFileParentCovers(QList<FolderEntry> entries)
{
    if (!mounted())
        co_return;
    QPointer self(this);
    const int generation = m_thumbGeneration;
    QStringList bare;
    for (const FolderEntry &entry : entries) {
        // Files that already have a cached cover are skipped, so a list that has grown only costs
        // searches for the rest.
        if (entry.isDir || entry.path.isEmpty() || m_thumbs.contains(entry.path))
            continue;
        const std::optional<QString> thumb = resolveThumb(entry);
        if (!thumb || thumb->isEmpty())
            bare.append(entry.path);
    }
    // One probe serves all the files of a folder. A folder without a cover leaves nothing in the
    // cache, so its files are searched for again with the next list.
    for (const auto &[folder, paths] : folderThumbGroupByParent(bare)) {
        if (!self || !mounted() || generation != m_thumbGeneration)
            co_return;
        auto fetching = fetchFolderBrowseCover(&m_in.folders, true, m_in.isVideo, folder);
        const std::optional<QString> cover = co_await std::move(fetching);
        if (!self || !mounted() || generation != m_thumbGeneration)
            co_return;
        if (!cover || cover->isEmpty())
            continue;
        for (const QString &path : paths)
            store(path, *cover, true);
    }
}

void FolderThumbResolver::requestUdpThumbs(const QList<FolderEntry> &entries)
{
    const QStringList files = filePaths(entries);
    // The wanted list must be set before the flush, which matches the waiting replies against it.
    setUdpWanted(files);
    flushPendingUdp();
    if (m_udpRequested >= files.size())
        return;
    // Counts on a list that only grows at its end: after 30 files, a list of 50 asks for the last
    // 20. A different list needs resetThumbs first, or its leading files would be passed over.
    const QStringList fresh = files.mid(m_udpRequested);
    m_udpRequested = int(files.size());
    if (fresh.isEmpty())
        return;
    processBatch(fresh, 0, m_udpGeneration);
}

void FolderThumbResolver::processBatch(QStringList files, int offset, int generation)
{
    if (!mounted() || generation != m_udpGeneration)
        return;
    const int size = offset == 0 ? FirstBatch : LaterBatch;
    // Read again for each batch: without an address this batch sends nothing, but the following
    // ones are still timed.
    const std::optional<QString> ip = m_in.folders.deviceIp();
    if (ip && !ip->isEmpty()) {
        for (const QString &path : files.mid(offset, size)) {
            if (!path.trimmed().isEmpty())
                m_in.folders.requestUsbEmbeddedArt(path);
        }
    }
    const int next = offset + size;
    if (next >= files.size())
        return;
    // After the first batch next equals FirstBatch, which picks SecondBatchDelay; from then on it
    // is larger and LaterBatchDelay applies.
    m_batches.push_back(
        m_in.clock.singleShot(next <= FirstBatch ? SecondBatchDelay : LaterBatchDelay, this,
            [this, files, next, generation] { processBatch(files, next, generation); }));
}

void FolderThumbResolver::flushPendingUdp()
{
    if (m_pendingUdp.isEmpty() || m_udpWanted.isEmpty())
        return;
    // Emptied before the loop, since a reply that still matches no file is appended to
    // m_pendingUdp again.
    const QList<OrviaThumbUdpMessage> pending = std::exchange(m_pendingUdp, {});
    for (const OrviaThumbUdpMessage &reply : pending)
        onUdpThumb(reply);
}

void FolderThumbResolver::onUdpThumb(const OrviaThumbUdpMessage &reply)
{
    if (!mounted())
        return;
    detach(handleReply(reply), u"folder.thumbs.reply"_s);
}

QCoro::Task<> FolderThumbResolver::handleReply(OrviaThumbUdpMessage reply)
{
    const int generation = m_thumbGeneration;
    const std::optional<QString> ip = m_in.folders.deviceIp();
    if (!ip || ip->isEmpty())
        co_return;
    const std::optional<QString> key = fileKeyForUdp(reply);
    if (!key) {
        // The reply may have come before its file was listed; requestUdpThumbs tries it again with
        // the next list.
        m_pendingUdp.append(reply);
        co_return;
    }
    const QString imagePath = reply.path.value_or(QString()).trimmed();
    // A reply that names a picture is settled by it alone: if no URL can be made, no folder search
    // follows.
    if (!imagePath.isEmpty()) {
        const std::optional<QString> url = m_in.folders.encodedAbsoluteImageUrl(imagePath);
        if (url && mounted() && generation == m_thumbGeneration)
            upsertThumb(*key, *url);
        co_return;
    }
    const QString filename = reply.filename.value_or(QString()).trimmed();
    if (filename.isEmpty())
        co_return;
    QPointer self(this);
    // Passing false for isFolder makes the search run in the directory of the named file.
    auto fetching = fetchFolderBrowseCover(&m_in.folders, false, m_in.isVideo, filename);
    const std::optional<QString> cover = co_await std::move(fetching);
    if (self && mounted() && generation == m_thumbGeneration && cover && !cover->isEmpty())
        upsertThumb(*key, *cover);
}

std::optional<QString> FolderThumbResolver::fileKeyForUdp(const OrviaThumbUdpMessage &reply) const
{
    for (const QString &candidate : folderThumbUdpPathCandidates(reply.filename)) {
        if (const std::optional<QString> match = matchFilePath(candidate))
            return match;
    }
    return std::nullopt;
}

void FolderThumbResolver::setUdpWanted(QStringList files)
{
    m_udpWanted = std::move(files);
    // The three indexes describe the old list and must go with it; the flag has them rebuilt at
    // the next match.
    m_udpWantedSet.clear();
    m_udpWantedByStripped.clear();
    m_udpWantedByName.clear();
    m_udpWantedIndexed = false;
}

// Built at the first answer to match, not with the list: a long level is drawn first.
void FolderThumbResolver::indexUdpWanted() const
{
    if (m_udpWantedIndexed)
        return;
    m_udpWantedIndexed = true;
    m_udpWantedSet.reserve(m_udpWanted.size());
    for (const QString &wanted : m_udpWanted) {
        if (wanted.isEmpty())
            continue;
        m_udpWantedSet.insert(wanted);
        const QString stripped = StreamerStorage::stripStoragePath(wanted);
        // When two files share a stripped path the first listed keeps it, unlike the plain names
        // below.
        if (!m_udpWantedByStripped.contains(stripped))
            m_udpWantedByStripped.insert(stripped, wanted);
        const QString name = lastNonEmptySegment(wanted);
        if (name.isEmpty())
            continue;
        // Two listed files of that name: neither is meant.
        const auto known = m_udpWantedByName.find(name);
        // The blanked entry stays in the map on purpose: with /x/a.mp3, /y/a.mp3 and /z/a.mp3, the
        // third finds it and cannot become the match for a.mp3.
        if (known == m_udpWantedByName.end())
            m_udpWantedByName.insert(name, wanted);
        else
            known->clear();
    }
}

std::optional<QString> FolderThumbResolver::matchFilePath(const QString &path) const
{
    // Goes from strict to loose: the exact path, then the stripped path, then the file name alone.
    indexUdpWanted();
    if (m_udpWantedSet.contains(path))
        return path;
    const auto stripped = m_udpWantedByStripped.constFind(StreamerStorage::stripStoragePath(path));
    if (stripped != m_udpWantedByStripped.constEnd())
        return *stripped;
    const QString base = lastNonEmptySegment(path);
    if (base.isEmpty())
        return std::nullopt;
    // An unknown name and an ambiguous one both give an empty string here, so both end without a
    // match.
    const QString only = m_udpWantedByName.value(base);
    return only.isEmpty() ? std::nullopt : std::optional<QString>(only);
}

void FolderThumbResolver::upsertThumb(const QString &key, const QString &url)
{
    if (key.isEmpty() || url.isEmpty())
        return;
    // The picture is filed under the path as listed, which is what resolveThumb looks up; a key
    // that matches no listed file is used as it is.
    const QString stored = matchFilePath(key).value_or(key);
    const auto known = m_thumbs.constFind(stored);
    if ((known == m_thumbs.constEnd() || *known != url) && mounted())
        store(stored, url, true);
}

void FolderThumbResolver::store(const QString &path, const QString &url, bool announce)
{
    // Stored before the signal, so a handler that asks resolveThumb at once gets the new picture.
    m_thumbs.insert(path, url);
    if (announce)
        Q_EMIT thumbChanged(path);
}

} // namespace orvia

#include "moc_folder_thumbs.cpp"
