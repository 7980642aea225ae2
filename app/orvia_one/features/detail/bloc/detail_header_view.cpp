/*
 * Turns the state of a detail page into the values its header draws. Getters read the bloc's
 * current state afresh and hand it to plain rules, so apart from the window's width and the
 * owner's profile nothing is kept here, and one changed signal makes QML read it all again. That
 * signal follows the bloc and the base view, and is also raised for a new language, a crossing of
 * the wide limit and the arrival of the profile. The bloc is held weakly, so its getters answer
 * empty or false once it is gone, while the base view is a plain reference and must outlive this
 * object.
 */
#include "orvia_one/features/detail/bloc/detail_header_view.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "orvia_one/features/detail/bloc/detail_bloc.h"
#include "orvia_one/features/detail/bloc/detail_header_view_rules.h"
#include "orvia_one/features/detail/bloc/detail_screen_support.h"
#include "orvia_one/features/detail/bloc/detail_view_base.h"
#include "orvia_one/shared/content/cards/content_item_marks.h"
#include "orvia_one/shared/content/content_nav.h"
#include "sources/music/music_album_track_sort.h"
#include "ui_kit/dialog_service.h"

#include <QCoreApplication>
#include <QEvent>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The bytes made from the key live until the call has returned, which is as long as the pointer is
// needed. An id without a translation comes back as the id itself.
QString translated(const QString &key)
{
    return qtTrId(key.toUtf8().constData());
}

// Title, artists, date, count and duration all start from this one selection of the state, so they
// agree on the header and rows they describe.
DetailPageView pageOf(const DetailState &state)
{
    return DetailPageView{
        .header = state.header, .items = state.items, .total = state.total, .done = state.done};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

DetailHeaderView::DetailHeaderView(
    DetailBloc &bloc, DetailViewBase &base, Inputs inputs, QObject *parent)
    : QObject(parent), m_bloc(&bloc), m_base(base), m_in(std::move(inputs))
{
    connect(&bloc, &DetailBloc::stateChanged, this, &DetailHeaderView::changed);
    connect(&base, &DetailViewBase::stateChanged, this, &DetailHeaderView::changed);
    connect(&bloc, &DetailBloc::stateChanged, this, &DetailHeaderView::askOwnerProfile);
    // The state may name the owner already, and then no later change need come; the connection
    // above covers a header that learns its owner while loading.
    askOwnerProfile();
    // Qt sends LanguageChange to the application object when a translator is installed or removed,
    // so the filter sits there. Qt drops the filter by itself when this object is destroyed.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

DetailHeaderView::~DetailHeaderView() = default;

bool DetailHeaderView::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application sees the events of its other objects too, and windows get a
    // LanguageChange of their own; the test on the watched object keeps one language switch from
    // raising the signal for each of them.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
        Q_EMIT changed();
    return QObject::eventFilter(watched, event);
}

// Only a crossing of the limit is reported, as no getter depends on the exact width: 1000 to 1300
// raises the signal, 1300 to 1400 does not. The width starts at 0, so the header is narrow until
// the first call.
void DetailHeaderView::setWindowWidth(qreal width)
{
    const bool wasWide = isWide();
    m_width = width;
    if (wasWide != isWide())
        Q_EMIT changed();
}

bool DetailHeaderView::isWide() const
{
    return detailWindowIsWide(m_width);
}

// A Kugou category has the container kind of header whichever body the page shows; otherwise the
// body alone decides.
bool DetailHeaderView::isArtistHeader() const
{
    return m_base.body() != DetailViewBase::Body::Container && !isKugouCategory();
}

bool DetailHeaderView::isKugouCategory() const
{
    return m_bloc && m_bloc->state().header.kind == ContentItemKind::category
        && m_in.providerId == u"KUGOU"_s;
}

QString DetailHeaderView::title() const
{
    return m_bloc ? detailDisplayHeader(pageOf(m_bloc->state())).title : QString();
}

int DetailHeaderView::titleSize() const
{
    return detailTitleFontSize(title(), isWide());
}

int DetailHeaderView::titleLines() const
{
    return detailTitleMaxLines(isWide());
}

int DetailHeaderView::coverSize() const
{
    return detailCoverSize(isWide());
}

QString DetailHeaderView::coverUrl() const
{
    if (!m_bloc)
        return {};
    // The artist picture in the state has three forms that must stay apart: no value yet, an empty
    // text for a picture known to be missing, and an address. Only the empty text ends in the
    // placeholder here; the other two are passed on with the header.
    const DetailState &state = m_bloc->state();
    // While the cover waits for the first row no picture is asked for.
    if (!isArtistHeader())
        return state.coverPending ? QString()
                                  : appleMusicDetailHeaderUrl(state.header).value_or(QString());
    // An artist whose picture is known to be missing shows the placeholder.
    if (state.artistImageUrl && state.artistImageUrl->isEmpty())
        return {};
    return appleMusicDetailHeaderUrl(state.header, state.artistImageUrl).value_or(QString());
}

bool DetailHeaderView::isCoverPending() const
{
    return m_bloc && m_bloc->state().coverPending;
}

QString DetailHeaderView::placeholder() const
{
    return m_bloc ? contentItemPlaceholder(m_bloc->state().header) : QString();
}

bool DetailHeaderView::isHires() const
{
    return m_bloc && contentItemIsHires(m_bloc->state().header);
}

QString DetailHeaderView::badge() const
{
    return m_bloc ? contentItemBadge(m_bloc->state().header).value_or(QString()) : QString();
}

QString DetailHeaderView::qualityBadge() const
{
    if (!m_bloc)
        return {};
    const ContentItem &header = m_bloc->state().header;
    // A Kugou badge wins as soon as it has a value, even an empty one; the general quality tags
    // are read only when there is none.
    if (const std::optional<QString> kugou = contentItemKugouQualityBadge(header))
        return *kugou;
    return detailQualityBadge(header);
}

QString DetailHeaderView::artistsText() const
{
    if (!m_bloc)
        return {};
    QStringList names;
    // Artists without an id are listed here too, although tapArtists leaves them out because they
    // cannot be opened.
    for (const auto &[id, name] : detailAlbumArtists(detailDisplayHeader(pageOf(m_bloc->state()))))
        names.append(name);
    return names.join(u", "_s);
}

// Also the guard for ownerName and shareLabel: true means that the bloc is there and the header
// has a valid owner id, so they can read both without testing again.
bool DetailHeaderView::isOwnerShown() const
{
    return m_bloc && detailOwnerId(m_bloc->state().header).has_value();
}

QString DetailHeaderView::ownerName() const
{
    if (!isOwnerShown())
        return {};
    return detailOwnerDisplayName(m_profile ? m_profile->name : QString(),
        memberText(m_bloc->state().header.raw, "ownerName"));
}

QString DetailHeaderView::ownerAvatar() const
{
    return isOwnerShown() && m_profile ? m_profile->profileImage : QString();
}

void DetailHeaderView::askOwnerProfile()
{
    if (!m_bloc || !m_in.profiles || m_profileOwner)
        return;
    const std::optional<qint64> owner = detailOwnerId(m_bloc->state().header);
    if (!owner)
        return;
    // Set before the load starts, so a state change that arrives meanwhile finds it and does not
    // ask twice. It is not cleared after a failure, so a failed load is not repeated.
    m_profileOwner = owner;
    detach(loadOwnerProfile(*owner), u"detail.ownerProfile"_s);
}

QCoro::Task<> DetailHeaderView::loadOwnerProfile(qint64 ownerId)
{
    QPointer self(this);
    std::optional<Member> profile;
    try {
        QCoro::Task<std::optional<Member>> fetching = m_in.profiles->fetchProfile(ownerId);
        profile = co_await std::move(fetching);
    } catch (const std::exception &) {
        // The row keeps the playlist's own owner name.
    }
    // The view may have been destroyed during the wait, so self is tested before any member is
    // touched. An exception and an empty answer both leave profile unset and end here without a
    // signal, since nothing shown has changed.
    if (!self || !profile)
        co_return;
    m_profile = std::move(profile);
    Q_EMIT changed();
}

void DetailHeaderView::blocToOpenOwner()
{
    if (!m_bloc || !m_in.profiles)
        return;
    // Read from the current header and not from m_profileOwner, so the tap opens the owner the row
    // shows now.
    const std::optional<qint64> owner = detailOwnerId(m_bloc->state().header);
    if (owner)
        m_in.profiles->openProfile(*owner, ownerName(), ownerAvatar());
}

void DetailHeaderView::blocToOpenTag(int index)
{
    // The tags are read again at the tap and may be fewer than when the row was drawn, hence the
    // range check: index 2 with two tags left does nothing.
    const QStringList shown = tags();
    if (index < 0 || index >= shown.size() || !m_in.navigator || !m_in.context)
        return;
    m_in.navigator->navigateToPlaylistTag(m_in.context(), shown.at(index));
}

QString DetailHeaderView::shareLabel() const
{
    if (!isOwnerShown() || !m_in.profiles)
        return {};
    const QString member = m_in.profiles->memberId();
    const ContentItem &header = m_bloc->state().header;
    // Only the owner sees how the playlist is shared. The member id is a text, so the number is
    // compared in its decimal form: owner 42 matches "42".
    if (member.isEmpty() || QString::number(*detailOwnerId(header)) != member)
        return {};
    return translated(detailShareLabelKey(header));
}

QStringList DetailHeaderView::tags() const
{
    return m_bloc ? detailPlaylistTags(m_bloc->state().header) : QStringList();
}

QString DetailHeaderView::dateLine() const
{
    if (!m_bloc)
        return {};
    const ContentItem header = detailDisplayHeader(pageOf(m_bloc->state()));
    // The Kugou line is empty for everything but Kugou albums with such data, and the release date
    // then takes its place.
    const QString meta = kugouAlbumMetaLine(header);
    return meta.isEmpty() ? detailReleaseDate(header) : meta;
}

QString DetailHeaderView::infoLine() const
{
    if (!m_bloc)
        return {};
    QStringList parts;
    const qint64 count = detailTrackCount(pageOf(m_bloc->state()));
    // A count of 0 is left out, and with no duration either the line is empty; countText, in
    // contrast, does show a 0.
    if (count > 0)
        parts.append(QString::number(count) + u' ' + translated(u"tidal_tracks"_s));
    const QString duration = totalDuration();
    if (!duration.isEmpty())
        parts.append(duration);
    return parts.join(u"  "_s);
}

QString DetailHeaderView::sourceIcon() const
{
    return m_bloc ? detailSourceIcon(m_bloc->state().header) : QString();
}

bool DetailHeaderView::isPlaylistCover() const
{
    return m_bloc && !isArtistHeader() && m_bloc->state().header.kind == ContentItemKind::playlist;
}

QString DetailHeaderView::playlistCoverUrl() const
{
    return isPlaylistCover() ? coverUrl() : QString();
}

QStringList DetailHeaderView::coverImages() const
{
    // No variants are passed, so the list holds the one cover, or nothing while the cover is
    // pending or missing.
    return detailCoverShownImages({}, coverUrl());
}

QString DetailHeaderView::countText() const
{
    if (!m_bloc)
        return {};
    const qint64 count = detailTrackCount(pageOf(m_bloc->state()));
    // The Kugou text takes the count as an argument, which lets the translation choose its plural
    // form; the other form puts the number before a fixed word.
    if (isKugouForm())
        return qtTrId("playlist_tracks_count", int(count));
    return QString::number(count) + u' ' + translated(u"tidal_tracks"_s);
}

QString DetailHeaderView::totalDuration() const
{
    return m_bloc ? detailTotalDuration(pageOf(m_bloc->state()), contentItemDurationMillis)
                  : QString();
}

bool DetailHeaderView::isKugouForm() const
{
    return m_bloc && m_base.body() != DetailViewBase::Body::ClassicArtist
        && isKugouDetail(m_bloc->state().header);
}

bool DetailHeaderView::showsTrailing() const
{
    // A classic catalogue artist's count row is the count and the play time alone.
    if (m_base.body() == DetailViewBase::Body::ClassicArtist)
        return false;
    return m_base.showsAlbumTrackSort() || m_base.showsPlaylistSort()
        || m_base.showsVideoListMode();
}

QString DetailHeaderView::albumTrackSortLabel() const
{
    return m_bloc ? translated(musicAlbumTrackSortLabelKey(m_bloc->state().albumTrackSort))
                  : QString();
}

QString DetailHeaderView::sortIcon() const
{
    return m_base.sortAscending() ? u"assets/images/png/range_ico1.png"_s
                                  : u"assets/images/png/range_ico2.png"_s;
}

QString DetailHeaderView::videoModeIcon() const
{
    return m_base.videoListMode() ? u"assets/images/png/ico_filter2.png"_s
                                  : u"assets/images/png/ico_filter4.png"_s;
}

QString DetailHeaderView::kugouAlgorithmLabel() const
{
    return translated(kugouAlgorithmLabelKey(m_base.kugouAlgorithmSort()));
}

bool DetailHeaderView::showsKugouArtistChips() const
{
    return m_bloc && m_in.providerId == u"KUGOU"_s
        && m_bloc->state().header.kind == ContentItemKind::artist;
}

QStringList DetailHeaderView::kugouArtistChips() const
{
    if (!m_bloc)
        return {};
    const DetailState &state = m_bloc->state();
    return {translated(kugouArtistTrackSortKey(state.kugouArtistTrackSort)),
        translated(kugouArtistAlbumSortKey(state.kugouArtistAlbumSort))};
}

bool DetailHeaderView::showsNarrowPlayRow() const
{
    return !isWide() && m_base.body() != DetailViewBase::Body::ClassicArtist;
}

// Both texts are taken by value because the coroutine may still need them after a wait, when the
// caller's own may be gone. Library pages let the repository find the artist; the others build the
// item from the header.
QCoro::Task<> DetailHeaderView::onArtistTap(QString artistId, QString name)
{
    QPointer self(this);
    if (artistId.isEmpty() || !m_bloc || !m_in.navigator || !m_in.context)
        co_return;
    const QString providerId = m_in.providerId;
    ContentItem item;
    if (providerId == u"MUSIC"_s || providerId == u"VIDEO"_s) {
        auto *music = m_bloc->repository().as<ArtistNavItems>();
        if (music) {
            QCoro::Task<ContentItem> finding = music->artistNavItem(artistId, name);
            item = co_await std::move(finding);
            // Both the view and the bloc can go away during the lookup, and the code below reads
            // from both.
            if (!self || !m_bloc)
                co_return;
        } else {
            item = ContentItem{.kind = ContentItemKind::artist,
                .id = artistId,
                .title = name,
                .raw = Json{{"source", "MUSIC"}}};
        }
    } else {
        item = detailArtistNavItem(m_bloc->state().header, artistId, name, providerId);
    }
    // Library pages open the artist under their own provider id; the others use the header's
    // service with video variants folded into it, so "TIDAL_VIDEO" opens as "TIDAL".
    const QString source = providerId == u"MUSIC"_s || providerId == u"VIDEO"_s
        ? providerId
        : detailArtistNavSource(m_bloc->state().header, providerId);
    QCoro::Task<> opening
        = m_in.navigator->navigateToDetail(m_in.context(), std::move(item), source);
    co_await std::move(opening);
}

QCoro::Task<> DetailHeaderView::tapArtists()
{
    QPointer self(this);
    if (!m_bloc)
        co_return;
    QList<QPair<QString, QString>> artists;
    for (const auto &artist : detailAlbumArtists(detailDisplayHeader(pageOf(m_bloc->state())))) {
        // Artists without an id are dropped before the choice is built, so a position in the
        // dialog is also a position in this list. With two artists of whom one has no id, the
        // other opens without a question.
        if (!artist.first.isEmpty())
            artists.append(artist);
    }
    if (artists.isEmpty())
        co_return;
    qsizetype chosen = 0;
    if (artists.size() > 1 && m_in.dialogs) {
        QStringList names;
        for (const auto &artist : artists)
            names.append(artist.second);
        QCoro::Task<std::optional<int>> choosing = m_in.dialogs->showChoiceDialog(
            QString(), QString(), names, qtTrId("confirm"), qtTrId("cancel"));
        const std::optional<int> pick = co_await std::move(choosing);
        // A cancelled choice gives no value. The pick is checked against the local list that was
        // offered, which a state change during the dialog cannot alter.
        if (!self || !pick || *pick < 0 || *pick >= artists.size())
            co_return;
        chosen = *pick;
    }
    QCoro::Task<> opening = onArtistTap(artists.at(chosen).first, artists.at(chosen).second);
    co_await std::move(opening);
}

QCoro::QmlTask DetailHeaderView::blocToTapArtists()
{
    return tapArtists();
}

} // namespace orvia

#include "moc_detail_header_view.cpp"
