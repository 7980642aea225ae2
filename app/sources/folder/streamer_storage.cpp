// The folder source's facade: each request goes to the part that serves its kind.
#include "sources/folder/streamer_storage.h"

#include "sources/folder/folder_parts.h"

namespace orvia {

// Members are built in the order they are declared here, whatever the initialiser list says. The
// context has to come first because the four parts are constructed from it, and the listings have
// to come before covers and play, which take them as well. Destruction runs the other way round.
struct StreamerStorage::Parts
{
    // The parts are given the member context, not the parameter, which has been moved from by
    // then.
    explicit Parts(FolderSourceContext shared)
        : context(std::move(shared))
        , listings(context)
        , covers(context, listings)
        , play(context, listings)
        , shares(context)
    { }

    FolderSourceContext context;
    FolderListings listings;
    FolderCovers covers;
    FolderPlay play;
    FolderShares shares;
};

// Parts is created once here and not replaced in this file, which is why the forwarding methods
// use m_parts without a null check.
StreamerStorage::StreamerStorage(BusyController &busy, DeviceGetter device, Services services)
    : m_parts(std::make_unique<Parts>(
        FolderSourceContext{.busy = busy, .device = std::move(device), .services = services}))
{ }

// Defaulted here and not in the header, because deleting through the unique_ptr needs the full
// definition of Parts.
StreamerStorage::~StreamerStorage() = default;

// Listings and their entries.

QCoro::Task<QList<FolderEntry>> StreamerStorage::listRoots(QString mediaType)
{
    // Like the other forwarding methods this is no coroutine itself: it hands back the part's own
    // task, without a second coroutine frame. Nothing is caught on the way, so a part's failure
    // goes on to the caller.
    return m_parts->listings.listRoots(std::move(mediaType));
}

QCoro::Task<FolderListingPage> StreamerStorage::listChildrenPage(
    QStringList extensions, Json folder, int page, QString path)
{
    return m_parts->listings.listChildrenPage(
        std::move(extensions), std::move(folder), page, std::move(path));
}

FolderEntry StreamerStorage::entryFromMap(const Json &map) const
{
    return m_parts->listings.entryFromMap(map);
}

QList<FolderEntry> StreamerStorage::entriesFromResponse(const Json &reply) const
{
    return m_parts->listings.entriesFromResponse(reply);
}

// The list comes in by value, so a caller's own copy stays unchanged; use the returned one.
QList<FolderEntry> StreamerStorage::applySiblingCover(QList<FolderEntry> entries) const
{
    return m_parts->listings.applySiblingCover(std::move(entries));
}

std::optional<QString> StreamerStorage::absoluteImageUrl(const std::optional<QString> &text) const
{
    return m_parts->listings.absoluteImageUrl(text);
}

std::optional<QString> StreamerStorage::encodedAbsoluteImageUrl(const QString &text) const
{
    return m_parts->listings.encodedAbsoluteImageUrl(text);
}

// Address and device come straight from the context the parts were built with, so callers and
// parts ask the same device getter.
std::optional<QString> StreamerStorage::deviceIp() const
{
    return m_parts->context.deviceIp();
}

DeviceConnection StreamerStorage::device() const
{
    return m_parts->context.device();
}

// Covers.

QCoro::Task<std::optional<QString>> StreamerStorage::probeFolderCover(QString folder)
{
    return m_parts->covers.probeFolderCover(std::move(folder));
}

// Nothing is returned here. Connect to embeddedArtMessages() before asking, since a signal sent
// with no connection is lost.
void StreamerStorage::requestUsbEmbeddedArt(const QString &path)
{
    m_parts->covers.requestUsbEmbeddedArt(path);
}

OrviaThumbUdp &StreamerStorage::embeddedArtMessages()
{
    return m_parts->covers.embeddedArtMessages();
}

// Playing.

Json StreamerStorage::toQueueTrack(const FolderEntry &entry) const
{
    return m_parts->play.toQueueTrack(entry);
}

QList<Json> StreamerStorage::selectTracksForPlay(
    const QList<FolderEntry> &entries, int index, int playType, bool single) const
{
    return m_parts->play.selectTracksForPlay(entries, index, playType, single);
}

// The index counts within the entries passed along with it, so filter or sort a list before
// working out the index.
QCoro::Task<> StreamerStorage::playFrom(
    QList<FolderEntry> entries, int index, bool isVideo, int playType, bool single)
{
    return m_parts->play.playFrom(std::move(entries), index, isVideo, playType, single);
}

// bool and int convert into each other silently, so swapped arguments still compile. Shuffle is an
// int here but a bool in playFolderAll and playAllFiles.
QCoro::Task<> StreamerStorage::playRawTracks(bool isVideo, int musicPlayType, QList<Json> tracks,
    bool allowExternalVideoThumbnail, int shuffle)
{
    return m_parts->play.playRawTracks(
        isVideo, musicPlayType, std::move(tracks), allowExternalVideoThumbnail, shuffle);
}

QCoro::Task<> StreamerStorage::playCdIsoRawTrack(Json track)
{
    return m_parts->play.playCdIsoRawTrack(std::move(track));
}

QCoro::Task<> StreamerStorage::playFolderAll(QString path, bool shuffle)
{
    return m_parts->play.playFolderAll(std::move(path), shuffle);
}

QCoro::Task<> StreamerStorage::playAllFiles(QList<FolderEntry> entries, bool isVideo, bool shuffle)
{
    return m_parts->play.playAllFiles(std::move(entries), isVideo, shuffle);
}

// Shares, favourites and scan counts.

QCoro::Task<NetworkFolders> StreamerStorage::listNetworkFolders()
{
    return m_parts->shares.listNetworkFolders();
}

QCoro::Task<> StreamerStorage::addNetworkShare(QString user, QString password, QString url)
{
    // Three strings in a row: their order is the one thing that tells user, password and URL
    // apart.
    return m_parts->shares.addNetworkShare(std::move(user), std::move(password), std::move(url));
}

QCoro::Task<> StreamerStorage::deleteNetworkShare(NetworkFolderEntry entry)
{
    return m_parts->shares.deleteNetworkShare(std::move(entry));
}

QCoro::Task<QList<NetworkFolderEntry>> StreamerStorage::listFavoriteFolders()
{
    return m_parts->shares.listFavoriteFolders();
}

QCoro::Task<> StreamerStorage::addFavoriteFolder(QString name, QString path)
{
    return m_parts->shares.addFavoriteFolder(std::move(name), std::move(path));
}

QCoro::Task<> StreamerStorage::removeFavoriteFolders(QList<NetworkFolderEntry> entries)
{
    return m_parts->shares.removeFavoriteFolders(std::move(entries));
}

// The header merely forward-declares FolderScannerStatus, so code that reads the results must
// include its definition.
QCoro::Task<QList<FolderScannerStatus>> StreamerStorage::fetchScannerStatuses()
{
    return m_parts->shares.fetchScannerStatuses();
}

} // namespace orvia
