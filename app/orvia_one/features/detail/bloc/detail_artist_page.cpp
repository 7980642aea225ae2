// The artist and Kugou category pages of a detail page, and the artist pictures held for them.
#include "orvia_one/features/detail/bloc/detail_artist_page.h"

#include "core/artist_image_override_store.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "orvia_one/features/detail/bloc/detail_header_rules.h"
#include "orvia_one/features/detail/bloc/detail_related_sections.h"
#include "orvia_one/features/detail/bloc/detail_related_session.h"
#include "orvia_one/shared/content/content_nav.h"
#include "sources/content_artist_image_fill.h"
#include "sources/detail_related_modules.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Turns a failed lookup into "no picture", so an exception here cannot end the artist load that
// awaits it. The artist is taken by value because the lookup outlasts the call.
QCoro::Task<std::optional<QString>> lookUpArtistImage(ContentRepository &source, ContentItem artist)
{
    try {
        QCoro::Task<std::optional<QString>> looking = source.artistImage(std::move(artist));
        co_return co_await std::move(looking);
    } catch (const std::exception &error) {
        Logging::d(u"[detail] artist picture failed: "_s + Logging::describe(error));
    }
    co_return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

DetailArtistPage::DetailArtistPage(DetailBloc &bloc) : DetailBlocPart(bloc)
{ }

// Artist pictures held from earlier pages.

QString DetailArtistPage::artistSourceOf(const ContentItem &item) const
{
    // Both reading and storing a held picture use this key, so a picture stored by one load is
    // found by the next. The item's own "source" wins over the page's provider.
    const QString source = memberText(item.raw, "source");
    return source.isEmpty() ? m_bloc.m_providerId : source;
}

// Tries the item's own picture first, trimmed and usable, then the store. Radio pages get none,
// even when their item is of the artist kind.
std::optional<QString> DetailArtistPage::heldArtistImage(const ContentItem &item) const
{
    if (item.kind != ContentItemKind::artist || detailIsRadioPage(item))
        return std::nullopt;
    const QString image = item.imageUrl.value_or(QString()).trimmed();
    if (ArtistImageOverrideStore::isUsableUrl(image))
        return image;
    if (!m_bloc.m_services.artistImages)
        return std::nullopt;
    return m_bloc.m_services.artistImages->get(item.id, artistSourceOf(item));
}

ContentItem DetailArtistPage::withKugouArtistSort(const ContentItem &item) const
{
    if (m_bloc.m_source != DetailSourceKind::Kugou)
        return item;
    ContentItem sorted = item;
    // Keys can be set on a JSON object only, so any other raw value is replaced by an empty object
    // first.
    if (!sorted.raw.is_object())
        sorted.raw = Json::object();
    sorted.raw["kugou_artist_track_sort"] = state().kugouArtistTrackSort;
    sorted.raw["kugou_artist_album_sort"] = state().kugouArtistAlbumSort;
    return sorted;
}

// Shows the header at once, then fills in the related sections and, if needed, a looked-up
// picture. The task ends when both have ended, so a caller awaiting it waits for the whole page.
QCoro::Task<> DetailArtistPage::loadArtist(ContentItem item, LoadRef load, Emitter emitter)
{
    ContentRepository &source = m_bloc.repository();
    ArtistImageOverrideStore *store = m_bloc.m_services.artistImages;
    const QString own = item.imageUrl.value_or(QString()).trimmed();
    QString candidate;
    // The held picture is checked again because heldArtistImage() returns a stored value without
    // testing it.
    if (ArtistImageOverrideStore::isUsableUrl(own))
        candidate = own;
    else if (const std::optional<QString> held = heldArtistImage(item);
             held && ArtistImageOverrideStore::isUsableUrl(*held))
        candidate = *held;
    // A QCoro task starts running when it is called, so the lookup proceeds alongside the sections
    // and is awaited further down. It is skipped when a usable picture is at hand and no refresh
    // is due.
    std::optional<QCoro::Task<std::optional<QString>>> image;
    if (shouldRefreshArtistImage(item) || candidate.isEmpty())
        image = lookUpArtistImage(source, item);
    const ContentItem request = withKugouArtistSort(item);
    const QString artistId = item.id;
    const QString artistSource = artistSourceOf(item);

    DetailState::Patch loaded{.status = DetailStatus::loaded, .done = true};
    if (!candidate.isEmpty())
        loaded.artistImageUrl = candidate;
    emitter(state().copyWith(loaded));

    const std::shared_ptr<DetailRelatedSession> related
        = m_bloc.m_sections->relatedSession(true, load, emitter);
    // `request` is captured by value and so keeps the sorts this load began with, while `source`
    // is a reference to the repository.
    related->listen([&source, request](ContentModulesListener listener) {
        return watchDetailRelatedModules(source, request, std::move(listener));
    });
    related->startOther(std::nullopt);

    if (image) {
        const std::optional<QString> found = co_await std::move(*image);
        const QString url = found.value_or(QString()).trimmed();
        if (ArtistImageOverrideStore::isUsableUrl(url)) {
            // Stored before the live check: the picture belongs to the artist, so it stays useful
            // to later pages even when this load has been replaced.
            if (store)
                store->put(artistId, artistSource, url);
            // The live check comes first so that state() is not read for a load that is over; an
            // unchanged address emits nothing.
            if (DetailBloc::isLive(emitter, load) && state().artistImageUrl != url)
                emitter(state().copyWith({.artistImageUrl = url}));
        }
    }
    co_await related->done();
}

QCoro::Task<> DetailArtistPage::onKugouArtistSortChanged(
    DetailKugouArtistSortChanged event, Emitter emitter)
{
    // Choosing the same sorts again returns before beginLoad(), so a load under way is not
    // disturbed.
    if (event.trackSort == state().kugouArtistTrackSort
        && event.albumSort == state().kugouArtistAlbumSort)
        co_return;
    ContentItem header = state().header;
    if (!header.raw.is_object())
        header.raw = Json::object();
    header.raw["kugou_artist_track_sort"] = event.trackSort;
    header.raw["kugou_artist_album_sort"] = event.albumSort;
    const LoadRef load = m_bloc.beginLoad();
    // Must be emitted before loadArtist(), which on a Kugou page copies the sorts from the state
    // into its request; otherwise the old sorts would overwrite those just put in the header.
    emitter(state().copyWith({.header = header,
        .kugouArtistTrackSort = event.trackSort,
        .kugouArtistAlbumSort = event.albumSort}));
    try {
        co_await loadArtist(header, load, emitter);
    } catch (const std::exception &error) {
        Logging::caught(u"[detail] Kugou artist sort failed"_s, error);
    }
}

// Ends as loaded in every live case: a repository without CategoryModules, or one that throws,
// gives a page with no sections rather than an error.
QCoro::Task<> DetailArtistPage::loadKugouCategory(ContentItem item, LoadRef load, Emitter emitter)
{
    QList<ContentModule> modules;
    if (auto *kugou = m_bloc.repository().as<CategoryModules>()) {
        try {
            QCoro::Task<QList<ContentModule>> loading = kugou->categoryModules(std::move(item));
            modules = co_await std::move(loading);
        } catch (const std::exception &error) {
            Logging::d(u"[detail] Kugou category failed: "_s + Logging::describe(error));
            modules.clear();
        }
    }
    // Checked after the wait, so the result of a load replaced in the meantime is dropped.
    if (DetailBloc::isLive(emitter, load)) {
        emitter(state().copyWith(
            {.status = DetailStatus::loaded, .artistModules = std::move(modules), .done = true}));
    }
}

} // namespace orvia
