// Folder covers: the image port's usual cover names first, then the folder's listed pictures;
// cached for the run, one probe per folder in flight. Embedded art over the thumbnail channel.
#include "sources/folder/folder_parts.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "core/single_flight.h"
#include "data/discovery/cover_art_udp.h"
#include "services/streamer/orvia_music_dio_service.h"
#include "sources/folder/folder_cover_head_client.h"
#include "sources/folder/folder_text.h"

#include <exception>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace orvia::folder_text;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// In order of preference.
const QStringList CoverNames{u"folder.jpg"_s, u"cover.jpg"_s, u"album.jpg"_s, u"front.jpg"_s};
const QStringList CoverKinds{u"jpeg"_s, u"jpg"_s, u"png"_s, u"gif"_s, u"webp"_s};
// Passed to the listing request in place of its wait by folder kind, which would let a USB folder
// hold the probe for 60 s.
constexpr auto CoverListingTimeout = 10s;

} // namespace ORVIA_UNIT
} // namespace

FolderCovers::FolderCovers(FolderSourceContext &context, const FolderListings &listings)
    : m_ctx(context), m_listings(listings), m_coverHead(std::make_unique<FolderCoverHeadClient>())
{ }

FolderCovers::~FolderCovers() = default;

QCoro::Task<std::optional<QString>> FolderCovers::probeFolderCover(QString folder)
{
    const std::optional<QString> ip = m_ctx.deviceIp();
    if (!ip || folder.trimmed().isEmpty() || hasParentStep(folder))
        co_return std::nullopt;
    const QString key = u"v3|"_s + *ip + u'|' + folder;
    // A stored nullopt is a hit too: it says the folder was searched and has no cover, while a
    // missing key says it was not searched yet.
    if (const auto cached = m_folderCoverCache.constFind(key); cached != m_folderCoverCache.cend())
        co_return *cached;
    std::shared_ptr<CoverFlight> &slot = m_folderCoverInflight[key];
    if (!slot)
        slot = std::make_shared<CoverFlight>();
    // `slot` refers into the hash, and another probe may insert a key and move its contents during
    // the wait. This copy keeps the flight alive and reachable without it.
    const std::shared_ptr<CoverFlight> flight = slot;
    const CoverFlight::Start start
        = [this, folder, key] { return probeFolderCoverUncached(folder, key); };
    QCoro::Task<std::optional<QString>> probe = flight->run(start);
    co_return co_await std::move(probe);
}

QCoro::Task<std::optional<QString>> FolderCovers::probeFolderCoverUncached(
    QString path, QString key)
{
    // The owner may be destroyed during either wait. `alive` is therefore tested before the next
    // use of a member, the cache insert included; a cover found by then is still returned, only
    // not stored.
    const Lifetime::Guard alive = m_lifetime.guard();
    const DeviceConnection connection = m_ctx.device();
    const QString ip = connection.ip.value_or(QString()).trimmed();
    const QString folder = path.trimmed();
    std::optional<QString> cover;
    if (!ip.isEmpty()) {
        if (!isSmbDevicePath(folder)) {
            QCoro::Task<std::optional<QString>> http = probeFolderCoverHttp(ip, folder);
            cover = co_await std::move(http);
        }
        if (!alive)
            co_return cover;
        if (!cover) {
            QCoro::Task<std::optional<QString>> api = probeFolderCoverApi(connection, folder);
            cover = co_await std::move(api);
        }
        if (!alive)
            co_return cover;
    }
    m_folderCoverCache.insert(key, cover);
    co_return cover;
}

QCoro::Task<std::optional<QString>> FolderCovers::probeFolderCoverHttp(QString ip, QString path)
{
    const QString folder = withoutTrailingSlashes(deviceImagePath(path));
    if (folder.isEmpty())
        co_return std::nullopt;
    QString base;
    try {
        // The base is an encoded path with its final "/": "/storage/usb1/My Album/" first becomes
        // "/mnt/media_rw/usb1/My Album", and each cover name is then appended to the encoded form.
        base = encodeImagePathSegments(folder) + u'/';
    } catch (const std::exception &) {
        // A path the encoder refuses has no address to ask for, so it counts as a miss and the
        // caller goes on to the listing.
        co_return std::nullopt;
    }
    // The client is shared with its requests; the four run at once.
    FolderCoverHeadClient &client = *m_coverHead;
    std::vector<QCoro::Task<bool>> heads;
    for (const QString &name : ORVIA_UNIT::CoverNames)
        heads.push_back(client.exists(ip, base + name));
    std::optional<QString> found;
    // Awaiting by index makes preference decide, not speed: if "cover.jpg" answers before
    // "folder.jpg" and both exist, "folder.jpg" is taken. The loop runs on after a hit so that
    // each request is finished before `heads` goes. Past the first wait it reads only locals and
    // constants, so it needs no lifetime guard.
    for (std::size_t i = 0; i < heads.size(); ++i) {
        const bool exists = co_await std::move(heads[i]);
        if (exists && !found)
            found = u"http://"_s + DeviceConnection::normalizeHost(ip) + u':'
                + QString::number(FolderCoverHeadClient::ImagePort) + base
                + ORVIA_UNIT::CoverNames.at(qsizetype(i));
    }
    co_return found;
}

QCoro::Task<std::optional<QString>> FolderCovers::probeFolderCoverApi(
    DeviceConnection connection, QString path)
{
    const std::optional<QString> base = connection.controlApiBase();
    if (!base)
        co_return std::nullopt;
    const Lifetime::Guard alive = m_lifetime.guard();
    try {
        const Json item{{"path", path}};
        // Only page 0 is requested, so the choice is made among the pictures of the first page.
        QCoro::Task<Json> listing = m_ctx.services.music.fetchFolderChildren(*base, item,
            ORVIA_UNIT::CoverKinds, 0, connection.orviaToken, ORVIA_UNIT::CoverListingTimeout);
        const Json reply = co_await std::move(listing);
        if (!alive)
            co_return std::nullopt;
        QList<FolderEntry> files;
        for (const FolderEntry &entry : m_listings.entriesFromResponse(reply)) {
            // entryFromMap() lets "isDir" win over "isFile". Here "isFile", when present, has the
            // say, so an entry with both flags false is left out.
            const bool file = hasMember(entry.raw, "isFile")
                ? boolValue(presentMember(entry.raw, "isFile"))
                : !entry.isDir;
            if (file && !entry.path.trimmed().isEmpty())
                files.append(entry);
        }
        const std::optional<FolderEntry> cover = siblingCoverEntry(files);
        if (!cover)
            co_return std::nullopt;
        // The listed path is encoded here, after its change to the mount form, so it goes to
        // absoluteImageUrl() and not to the variant that would encode it again.
        co_return m_listings.absoluteImageUrl(
            encodeImagePathSegments(deviceImagePath(cover->path)));
    } catch (const std::exception &error) {
        Logging::d(u"folder cover listing failed: "_s + QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
}

// Decides by the last segment alone: a dot after its first character marks a file.
// "/usb/A/song.mp3" gives "/usb/A", "/usb/A/" gives "/usb/A", "/usb/.hidden" stays as it is, and
// "/song.mp3" gives none.
std::optional<QString> FolderRules::coverSearchDir(const QString &path)
{
    QString normalised = path;
    normalised.replace(u'\\', u'/');
    normalised = withoutTrailingSlashes(normalised).trimmed();
    if (normalised.isEmpty())
        return std::nullopt;
    const qsizetype slash = normalised.lastIndexOf(u'/');
    if (normalised.mid(slash + 1).indexOf(u'.', 1) < 0)
        return normalised;
    if (slash <= 0)
        return std::nullopt;
    return normalised.left(slash);
}

void FolderCovers::requestUsbEmbeddedArt(const QString &path)
{
    const std::optional<QString> ip = m_ctx.deviceIp();
    if (!ip || path.trimmed().isEmpty())
        return;
    // Listening starts before the request goes out, because the answer arrives as a message on
    // this same channel.
    m_ctx.services.thumbUdp.ensureListening();
    m_ctx.services.thumbUdp.requestEmbeddedArt(*ip, path);
}

OrviaThumbUdp &FolderCovers::embeddedArtMessages()
{
    m_ctx.services.thumbUdp.ensureListening();
    return m_ctx.services.thumbUdp;
}

} // namespace orvia
