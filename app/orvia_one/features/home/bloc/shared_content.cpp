/*
 * Turns a social-feed post into the content item it shares. sharedContentHeader first maps the
 * data type to a kind, then picks the id, and gives up when either is missing; only then does it
 * build the raw record, whose source for tracks comes from sharedContentSource. Data types are
 * compared exactly as written, media types mostly upper-cased first.
 */
#include "orvia_one/features/home/bloc/shared_content.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool isTrackType(const QString &dataType)
{
    return dataType == "TRACK"_L1 || dataType == "EXTERNAL_TRACK"_L1;
}

// The result is upper-cased: "youtube" gives "ZIRUZIRUZ", "bugs" gives "BUGS", and an empty type
// gives "ORVIA".
QString feedMediaSource(const QString &mediaType)
{
    const QString upper = mediaType.toUpper();
    if (upper == "YOUTUBE"_L1)
        return u"ZIRUZIRUZ"_s;
    if (upper.isEmpty())
        return u"ORVIA"_s;
    return upper;
}

bool isBugsMedia(const QString &mediaType)
{
    const QString upper = mediaType.toUpper();
    return upper == "BUGS"_L1 || upper == "BUGS_VIDEO"_L1 || upper == "BUGS_MV"_L1;
}

// Only the video forms of Bugs count here: "bugs_mv" is a video, plain "BUGS" a track.
ContentItemKind feedTrackKind(const SocialFeedPost &post)
{
    static const QStringList video{u"ZIRUZIRUZ"_s, u"YOUTUBE"_s, u"BUGS_VIDEO"_s, u"BUGS_MV"_s};
    return video.contains(post.mediaType.toUpper()) ? ContentItemKind::video
                                                    : ContentItemKind::track;
}

std::optional<ContentItemKind> sharedKind(const SocialFeedPost &post)
{
    const QString &type = post.dataType;
    if (type == "PLAYLIST"_L1 || type == "EXTERNAL_PLAYLIST"_L1)
        return ContentItemKind::playlist;
    if (type == "EXTERNAL_ALBUM"_L1)
        return ContentItemKind::album;
    if (type == "EXTERNAL_ARTIST"_L1)
        return ContentItemKind::artist;
    if (isTrackType(type))
        return feedTrackKind(post);
    return std::nullopt;
}

Json feedHeaderRaw(const SocialFeedPost &post, const QString &id)
{
    Json raw = Json::object();
    // A track's record may hold both ids: an external track is listed under its client key, yet
    // its numeric id is added too when the post has one. Absent ids leave their key out instead of
    // writing an empty value.
    if (isTrackType(post.dataType)) {
        raw["dataType"] = toStd(post.dataType);
        raw["mediaType"] = toStd(post.mediaType);
        raw["source"] = toStd(sharedContentSource(post));
        if (post.targetClientKey && !post.targetClientKey->isEmpty())
            raw["clientKey"] = toStd(*post.targetClientKey);
        if (post.targetId)
            raw["id"] = *post.targetId;
    } else if (post.dataType == "EXTERNAL_PLAYLIST"_L1 && isBugsMedia(post.mediaType)) {
        // The list's client key is written under two names, and source and type are "BUGS" even
        // when the media type was "BUGS_VIDEO" or "BUGS_MV".
        const std::string key = toStd(id);
        raw["source"] = "BUGS";
        raw["type"] = "BUGS";
        raw["clientKey"] = key;
        raw["es_album_id"] = key;
        raw["realType"] = "MUSIC_PD";
    }
    return raw;
}

} // namespace ORVIA_UNIT
} // namespace

QString sharedContentSource(const SocialFeedPost &post)
{
    // Tracks are decided before isOrvia is looked at, so a track on a post marked isOrvia still
    // takes its source from the media type.
    if (ORVIA_UNIT::isTrackType(post.dataType))
        return ORVIA_UNIT::feedMediaSource(post.mediaType);
    if (post.isOrvia)
        return u"ORVIA"_s;
    return post.mediaType;
}

std::optional<ContentItem> sharedContentHeader(const SocialFeedPost &post)
{
    const std::optional<ContentItemKind> kind = ORVIA_UNIT::sharedKind(post);
    if (!kind)
        return std::nullopt;
    QString id;
    // There is no fallback between the two ids: an "EXTERNAL_ALBUM" with target id 7 but no client
    // key yields nothing.
    if (post.dataType.startsWith("EXTERNAL_"_L1))
        id = post.targetClientKey.value_or(QString());
    else if (post.targetId)
        id = QString::number(*post.targetId);
    if (id.isEmpty())
        return std::nullopt;
    std::optional<QString> image;
    if (!post.images.isEmpty())
        image = post.images.first().url;
    return ContentItem{.kind = *kind,
        .id = id,
        .title = post.title,
        .subtitle = {},
        .imageUrl = image,
        .raw = ORVIA_UNIT::feedHeaderRaw(post, id)};
}

} // namespace orvia
