// What the now-playing panel and the cross-service album finder ask Qobuz about a track.
#include "sources/qobuz/qobuz_playing_related.h"

#include "core/about_text.h"
#include "core/lenient_json.h"
#include "data/dtos/qobuz_dto.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "sources/qobuz/qobuz_view_all.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int PanelLimit = 20;
constexpr int MatchLimit = 10;

std::optional<QString> nonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<QList<ContentItem>> QobuzPlayingRelated::artistAlbums(QString artistId)
{
    const std::optional<QString> token = m_ctx.signedInToken();
    if (!token || artistId.isEmpty())
        co_return QList<ContentItem>();
    try {
        const ContentPage page = co_await m_viewAll.artistReleasesPage(
            artistId, u"album"_s, ORVIA_UNIT::PanelLimit, 0, u"desc"_s, u"release_date"_s, *token);
        co_return page.items;
    } catch (const std::exception &) {
        // The panel shows no albums.
    }
    co_return QList<ContentItem>();
}

QCoro::Task<std::optional<QString>> QobuzPlayingRelated::artistBio(QString artistId)
{
    const std::optional<QString> token = m_ctx.signedInToken();
    if (!token || artistId.isEmpty())
        co_return std::nullopt;
    try {
        const Json record = co_await m_ctx.content().artistDetail(*token, artistId);
        const Json *biography = member(record, "biography");
        if (!biography || !biography->is_object())
            co_return std::nullopt;
        co_return ORVIA_UNIT::nonEmpty(
            linkifyAboutName(aboutTextFromHtml(memberText(*biography, "content")), u"artistId"_s,
                artistId, memberText(record, "name")));
    } catch (const std::exception &) {
        // No biography.
    }
    co_return std::nullopt;
}

QCoro::Task<QobuzAlbumMeta> QobuzPlayingRelated::albumMeta(QString albumId)
{
    const std::optional<QString> token = m_ctx.signedInToken();
    if (!token || albumId.isEmpty())
        co_return QobuzAlbumMeta{};
    try {
        const Json record = co_await m_ctx.content().albumDetail(*token, albumId);
        QobuzAlbumMeta meta;
        const Json *label = member(record, "label");
        if (label && label->is_object()) {
            meta.labelId = memberText(*label, "id");
            meta.labelName = memberText(*label, "name");
        }
        const Json *artist = member(record, "artist");
        const Json artistMap = artist && artist->is_object() ? *artist : Json::object();
        QString about = aboutTextFromHtml(memberText(record, "description"));
        about = linkifyAboutName(
            about, u"artistId"_s, memberText(artistMap, "id"), memberText(artistMap, "name"));
        about
            = linkifyAboutName(about, u"albumId"_s, albumId, memberText(record, "title").trimmed());
        meta.description = ORVIA_UNIT::nonEmpty(about);
        co_return meta;
    } catch (const std::exception &) {
        // The panel shows no album facts.
    }
    co_return QobuzAlbumMeta{};
}

QCoro::Task<QList<ContentItem>> QobuzPlayingRelated::labelAlbums(QString labelId, QString albumId)
{
    const std::optional<QString> token = m_ctx.signedInToken();
    if (!token || labelId.isEmpty())
        co_return QList<ContentItem>();
    try {
        const Json answer
            = co_await m_ctx.content().labelDetail(*token, labelId, ORVIA_UNIT::PanelLimit);
        QList<ContentItem> albums
            = QobuzDto::items(qobuz_records::coll(answer, "albums"), ContentItemKind::album);
        albums.removeIf([&albumId](const ContentItem &album) { return album.id == albumId; });
        co_return albums;
    } catch (const std::exception &) {
        // The panel shows no label albums.
    }
    co_return QList<ContentItem>();
}

QCoro::Task<QList<ContentItem>> QobuzPlayingRelated::searchAlbumsByTitle(
    QString query, QString title)
{
    const std::optional<QString> token = m_ctx.signedInToken();
    if (!token)
        co_return QList<ContentItem>();
    try {
        const Json answer
            = co_await m_ctx.content().search(*token, query, ORVIA_UNIT::MatchLimit, u"album"_s);
        QList<ContentItem> albums
            = QobuzDto::items(qobuz_records::coll(answer, "albums"), ContentItemKind::album);
        const QString wanted = title.trimmed().toLower();
        if (!wanted.isEmpty())
            albums.removeIf([&wanted](const ContentItem &album) {
                return !album.title.toLower().contains(wanted);
            });
        co_return albums;
    } catch (const std::exception &) {
        // Nothing matched.
    }
    co_return QList<ContentItem>();
}

QCoro::Task<QList<ContentItem>> QobuzPlayingRelated::albumsByIsrc(QString isrc)
{
    const std::optional<QString> token = m_ctx.signedInToken();
    if (!token)
        co_return QList<ContentItem>();
    try {
        const Json answer
            = co_await m_ctx.content().search(*token, isrc, ORVIA_UNIT::MatchLimit, u"track"_s);
        QList<ContentItem> albums;
        QSet<QString> taken;
        for (const ContentItem &track :
            QobuzDto::items(qobuz_records::coll(answer, "tracks"), ContentItemKind::track)) {
            const Json *album = member(track.raw, "album");
            if (!album || !album->is_object())
                continue;
            std::optional<ContentItem> found = QobuzDto::item(*album, ContentItemKind::album);
            if (!found || found->id.isEmpty() || taken.contains(found->id))
                continue;
            taken.insert(found->id);
            for (const char *flag : {"hires", "hires_streamable"}) {
                if (const Json *value = member(track.raw, flag))
                    found->raw[flag] = *value;
            }
            albums.append(std::move(*found));
        }
        co_return albums;
    } catch (const std::exception &) {
        // Nothing matched.
    }
    co_return QList<ContentItem>();
}

} // namespace orvia
