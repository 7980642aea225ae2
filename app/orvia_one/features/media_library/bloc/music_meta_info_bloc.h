#pragma once

#include "core/bloc.h"
#include "core/json.h"
#include "models/content_item.h"
#include "sources/music/music_meta_info.h"

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

// What the tag editor hands back when the user saves: each field trimmed, and the picture
// picked (absent when none was).
struct MusicMetaInfoSaveRequest
{
    QString album;
    QString artist;
    QString title;
    QString genre;
    QString composer;
    std::optional<QByteArray> artwork = {};

    friend bool operator==(const MusicMetaInfoSaveRequest &, const MusicMetaInfoSaveRequest &)
        = default;
};

// The tags a save request writes through the library's use cases.
[[nodiscard]] music_meta_info::MetaInfoEdit metaInfoEditOf(const MusicMetaInfoSaveRequest &request);

struct MusicMetaInfoState
{
    bool editing = false;
    std::optional<QByteArray> pickedImage = {};

    friend bool operator==(const MusicMetaInfoState &, const MusicMetaInfoState &) = default;
};

struct MusicMetaInfoEditToggled
{
};
struct MusicMetaInfoImagePicked
{
    QByteArray bytes;
};

// The tag editor's state: whether it edits, and the picture picked.
class MusicMetaInfoBloc : public ORVIA_BLOC(MusicMetaInfoState)
{
    Q_OBJECT

public:
    explicit MusicMetaInfoBloc(QObject *parent = nullptr);
    ~MusicMetaInfoBloc() override;

    void blocToToggleEdit() { add(MusicMetaInfoEditToggled{}); }
    void blocToPickImage(QByteArray bytes) { add(MusicMetaInfoImagePicked{std::move(bytes)}); }

private:
    Q_DISABLE_COPY_MOVE(MusicMetaInfoBloc)
};

// The editor's rules over one item of the streamer's library.
namespace music_meta_rules {

enum class MetaField { album, title, artist, genre, composer };

// Between the genre box and its list.
inline constexpr qreal GenreListGap = 6;

// The 31 genres offered, the same for music and video.
[[nodiscard]] const QStringList &genres();

// A tag value as text: an object's "name", else its "title"; a list's elements by this rule,
// empty ones dropped, joined with ", "; anything else its trimmed text ("" when absent).
[[nodiscard]] QString metaText(const Json *value);

// A track or a video; everything else follows the album rules.
[[nodiscard]] bool isTrack(const ContentItem &item);
[[nodiscard]] bool isVideo(const ContentItem &item);

// The text a field starts with.
[[nodiscard]] QString initialText(const ContentItem &item, MetaField field);

// Nothing while viewing; while editing every field of a track, an album's album and artist.
[[nodiscard]] bool fieldEditable(const ContentItem &item, MetaField field, bool editing);
// Only an album's artwork, while editing.
[[nodiscard]] bool artworkEditable(const ContentItem &item, bool editing);

// Where the genre list opens for a row whose top is `rowTop` below the page's top, `rowHeight`
// high, on a page `pageHeight` high: upwards when the room below is under 260 and the room
// above is larger; its height the room (less the gaps), at most 260; nothing under 44.
struct GenreListPlacement
{
    bool upwards = false;
    qreal height = 0;
    friend bool operator==(const GenreListPlacement &, const GenreListPlacement &) = default;
};
[[nodiscard]] std::optional<GenreListPlacement> genreListPlacement(
    qreal rowTop, qreal rowHeight, qreal pageHeight);

} // namespace music_meta_rules

} // namespace orvia

Q_DECLARE_METATYPE(orvia::MusicMetaInfoSaveRequest)
