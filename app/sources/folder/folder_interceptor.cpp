// The folder source's facade: each request goes to the part that serves its kind.
#include "sources/folder/folder_interceptor.h"

#include "sources/folder/folder_parts.h"

namespace orvia {

// Owns the context and the parts that work on it. The parts keep references to their neighbours,
// so this struct lives on the heap behind one pointer and must not be copied or moved.
struct FolderInterceptor::Parts
{
    explicit Parts(FolderSourceContext shared)
        : context(std::move(shared))
        , listings(context)
        , covers(context, listings)
        , play(context, listings)
        , shares(context)
    { }

    // The order of these members matters: they are built from top to bottom, whatever the
    // initializer list says, and destroyed in reverse. The context must come first and the
    // listings before the covers and play, which take a reference to both.
    FolderSourceContext context;
    FolderListings listings;
    FolderCovers covers;
    FolderPlay play;
    FolderShares shares;
};

FolderInterceptor::FolderInterceptor(BusyController &busy, DeviceGetter device, Services services)
    : m_parts(std::make_unique<Parts>(
        FolderSourceContext{.busy = busy, .device = std::move(device), .services = services}))
{ }

// Defined here, where Parts is a complete type; the unique_ptr cannot delete it otherwise.
FolderInterceptor::~FolderInterceptor() = default;

// Listings and their entries.

QCoro::Task<QList<FolderEntry>> FolderInterceptor::listRoots(QString mediaType)
{
    // This is no coroutine: it hands on the part's own task, and the argument is moved along
    // instead of being kept in a frame here. The other asynchronous calls below work the same way.
    return m_parts->listings.listRoots(std::move(mediaType));
}

QCoro::Task<FolderListingPage> FolderInterceptor::listChildrenPage(
    QStringList extensions, Json folder, int page, QString path)
{
    return m_parts->listings.listChildrenPage(
        std::move(extensions), std::move(folder), page, std::move(path));
}

// Works without a streamer too, but `thumbnailUrl` then stays empty, as there is no address to
// build it from.
FolderEntry FolderInterceptor::entryFromMap(const Json &map) const
{
    return m_parts->listings.entryFromMap(map);
}

QList<FolderEntry> FolderInterceptor::entriesFromResponse(const Json &reply) const
{
    return m_parts->listings.entriesFromResponse(reply);
}

// Fills only files that have no picture yet, so applying it to a list again does not replace what
// is there.
QList<FolderEntry> FolderInterceptor::applySiblingCover(QList<FolderEntry> entries) const
{
    return m_parts->listings.applySiblingCover(std::move(entries));
}

// For text that is encoded already or is a full URL; nothing is escaped here. A plain path from a
// listing belongs in encodedAbsoluteImageUrl().
std::optional<QString> FolderInterceptor::absoluteImageUrl(const std::optional<QString> &text) const
{
    return m_parts->listings.absoluteImageUrl(text);
}

std::optional<QString> FolderInterceptor::encodedAbsoluteImageUrl(const QString &text) const
{
    return m_parts->listings.encodedAbsoluteImageUrl(text);
}

std::optional<QString> FolderInterceptor::deviceIp() const
{
    return m_parts->context.deviceIp();
}

DeviceConnection FolderInterceptor::device() const
{
    return m_parts->context.device();
}

// Covers.

QCoro::Task<std::optional<QString>> FolderInterceptor::probeFolderCover(QString folder)
{
    // The cache and the probes in flight live in the covers part, so callers that use this one
    // facade share them, and a second request for a folder does not probe it again.
    return m_parts->covers.probeFolderCover(std::move(folder));
}

// Returns nothing and reports nothing: connect to the messages of embeddedArtMessages() before
// calling, or an early answer may go unseen.
void FolderInterceptor::requestUsbEmbeddedArt(const QString &path)
{
    m_parts->covers.requestUsbEmbeddedArt(path);
}

OrviaThumbUdp &FolderInterceptor::embeddedArtMessages()
{
    return m_parts->covers.embeddedArtMessages();
}

// Playing.

Json FolderInterceptor::toQueueTrack(const FolderEntry &entry) const
{
    return m_parts->play.toQueueTrack(entry);
}

QList<Json> FolderInterceptor::selectTracksForPlay(
    const QList<FolderEntry> &entries, int index, int playType, bool single) const
{
    return m_parts->play.selectTracksForPlay(entries, index, playType, single);
}

QCoro::Task<> FolderInterceptor::playFrom(
    QList<FolderEntry> entries, int index, bool isVideo, int playType, bool single)
{
    return m_parts->play.playFrom(std::move(entries), index, isVideo, playType, single);
}

QCoro::Task<> FolderInterceptor::playRawTracks(bool isVideo, int musicPlayType, QList<Json> tracks,
    bool allowExternalVideoThumbnail, int shuffle)
{
    return m_parts->play.playRawTracks(
        isVideo, musicPlayType, std::move(tracks), allowExternalVideoThumbnail, shuffle);
}

QCoro::Task<> FolderInterceptor::playCdIsoRawTrack(Json track)
{
    return m_parts->play.playCdIsoRawTrack(std::move(track));
}

// Needs only the path, since the streamer goes through the folder itself; playAllFiles() needs the
// entries listed beforehand.
QCoro::Task<> FolderInterceptor::playFolderAll(QString path, bool shuffle)
{
    return m_parts->play.playFolderAll(std::move(path), shuffle);
}

QCoro::Task<> FolderInterceptor::playAllFiles(
    QList<FolderEntry> entries, bool isVideo, bool shuffle)
{
    return m_parts->play.playAllFiles(std::move(entries), isVideo, shuffle);
}

// Shares, favourites and scan counts.

QCoro::Task<NetworkFolders> FolderInterceptor::listNetworkFolders()
{
    return m_parts->shares.listNetworkFolders();
}

QCoro::Task<> FolderInterceptor::addNetworkShare(QString user, QString password, QString url)
{
    return m_parts->shares.addNetworkShare(std::move(user), std::move(password), std::move(url));
}

QCoro::Task<> FolderInterceptor::deleteNetworkShare(NetworkFolderEntry entry)
{
    return m_parts->shares.deleteNetworkShare(std::move(entry));
}

// The entries have the type that removeFavoriteFolders() takes, so a favourite to remove can be
// passed back as it was listed.
QCoro::Task<QList<NetworkFolderEntry>> FolderInterceptor::listFavoriteFolders()
{
    return m_parts->shares.listFavoriteFolders();
}

QCoro::Task<> FolderInterceptor::addFavoriteFolder(QString name, QString path)
{
    return m_parts->shares.addFavoriteFolder(std::move(name), std::move(path));
}

QCoro::Task<> FolderInterceptor::removeFavoriteFolders(QList<NetworkFolderEntry> entries)
{
    return m_parts->shares.removeFavoriteFolders(std::move(entries));
}

// The counts come separately from the shares; applyScannerStatuses() joins them to the list from
// listNetworkFolders().
QCoro::Task<QList<FolderScannerStatus>> FolderInterceptor::fetchScannerStatuses()
{
    return m_parts->shares.fetchScannerStatuses();
}

} // namespace orvia
