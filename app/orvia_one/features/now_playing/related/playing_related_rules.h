#pragma once

#include "models/content_module.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

// Which view the related panel shows for a play type.
enum class PlayingRelatedPanelKind {
    bugs,
    tidal,
    qobuz,
    appleMusic,
    ziruzIruz,
    music,
    radio,
    rerovovePremium,
    empty,
    nowItem,
};

[[nodiscard]] PlayingRelatedPanelKind playingRelatedPanelKind(const QString &playType);
// The source tag of a service panel ("BUGS" …); empty for the other kinds.
[[nodiscard]] QString playingRelatedPanelSource(PlayingRelatedPanelKind kind);

// The item's raw "source" as text; none when it has none.
[[nodiscard]] std::optional<QString> relatedItemSource(const ContentItem &item);

// Whether a section is one of the video service's: on the video-service panel its channel and
// related videos, elsewhere the videos found on the video service. Titles are compared with
// their translated texts.
[[nodiscard]] bool isRelatedZiruzIruzSection(
    const ContentModule &module, const QString &panelSource);
// The sections shown: all when the streamer offers the video service, else those that are
// not the video service's.
[[nodiscard]] QList<ContentModule> visibleRelatedModules(
    const QList<ContentModule> &modules, bool ziruzIruzInstalled, const QString &panelSource);

// A list-like section with items offers its full list.
[[nodiscard]] bool relatedShowsViewAll(const ContentModule &module);

// What a tap on a related item does.
struct RelatedTap
{
    enum class Kind { nothing, foreign, playFrom, openDetail, enqueue };
    Kind kind = Kind::nothing;
    // foreign: the item's own source; openDetail: the source the page opens with.
    QString source = {};
    // playFrom: the section's preview items and the tapped one's place among them.
    QList<ContentItem> items = {};
    int index = 0;

    friend bool operator==(const RelatedTap &, const RelatedTap &) = default;
};
[[nodiscard]] RelatedTap relatedItemTap(
    const ContentModule &module, const ContentItem &item, const QString &panelSource);
// A tap on an item of another source than the panel's: albums, playlists, mixes and artists
// open, anything else is queued.
[[nodiscard]] bool relatedItemOpens(const ContentItem &item);

// What "view all" of a section opens.
struct RelatedViewAll
{
    enum class Kind { channel, genreTracks, list };
    Kind kind = Kind::list;
    // The list's source tag; the channel id for a channel; the genre id for genre tracks.
    QString source = {};
    QString id = {};

    friend bool operator==(const RelatedViewAll &, const RelatedViewAll &) = default;
};
// `providerIsLibrary(source)`: the provider that lists a section of `source` is the
// streamer's library.
[[nodiscard]] RelatedViewAll relatedViewAll(const ContentModule &module, const QString &panelSource,
    const std::function<bool(const QString &source)> &providerIsLibrary);

} // namespace orvia
