// The sections of a detail page: each load's related sections, other versions, artist pictures.
#include "orvia_one/features/detail/bloc/detail_related_sections.h"

#include "core/logging.h"
#include "orvia_one/features/detail/bloc/detail_header_rules.h"
#include "orvia_one/features/detail/bloc/detail_related_session.h"
#include "sources/content_artist_image_fill.h"
#include "sources/cross_service_album_finder.h"

#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

DetailRelatedSections::DetailRelatedSections(DetailBloc &bloc) : DetailBlocPart(bloc)
{ }

std::shared_ptr<DetailRelatedSession> DetailRelatedSections::relatedSession(
    bool artistPage, LoadRef load, Emitter emitter)
{
    // The hooks live on in the session after this call returns, so they hold the bloc through a
    // guarded pointer, which turns null when the bloc is destroyed.
    const QPointer<DetailBloc> self(&m_bloc);
    DetailRelatedSession::Hooks hooks;
    // Only this hook tests `self`. The others dereference it unchecked, so whoever calls them must
    // ask this one first, with nothing suspending in between.
    hooks.live = [self, emitter, load] { return self && DetailBloc::isLive(emitter, load); };
    hooks.current = [self, artistPage] {
        return artistPage ? self->state().artistModules : self->state().extraModules;
    };
    if (artistPage) {
        // Artist sections are the body of their page, so publishing them also marks it loaded and
        // done. The other branch changes the extra sections alone and leaves status and done as
        // they are.
        hooks.publish = [self, emitter](QList<ContentModule> modules) {
            emitter(self->state().copyWith({.status = DetailStatus::loaded,
                .artistModules = std::move(modules),
                .done = true}));
        };
        // The fill travels as an event of the bloc and carries the load, so that fillModules can
        // test after its wait whether that load may still emit.
        hooks.fill = [self, load](QList<ContentModule> modules) {
            self->add(FillArtistModules{.modules = std::move(modules), .load = load});
        };
    } else {
        hooks.publish = [self, emitter](QList<ContentModule> modules) {
            emitter(self->state().copyWith({.extraModules = std::move(modules)}));
        };
        hooks.fill = [self, load](QList<ContentModule> modules) {
            self->add(FillExtraModules{.modules = std::move(modules), .load = load});
        };
    }
    return std::make_shared<DetailRelatedSession>(std::move(hooks));
}

std::optional<QCoro::Task<QList<ContentItem>>> DetailRelatedSections::otherVersionsFor(
    const ContentItem &header, const ContentItem &start) const
{
    // A session's startOther takes the nullopt as a search that has already ended, so such pages
    // do not wait for one.
    if (!m_bloc.m_services.albumFinder || start.kind != ContentItemKind::album
        || detailIsRadioPage(start) || m_bloc.m_providerId == u"ZIRUZIRUZ"_s)
        return std::nullopt;
    // The ISRC hint and the artist name draw on the rows in the state at this moment; a call made
    // before the rows are there searches without them.
    const QList<ContentItem> &rows = state().items;
    const AlbumFinderHints hints{.isrc = detailFirstTrackIsrc(rows),
        .titleFilter = detailRelationTitleFilter(header, m_bloc.m_providerId)};
    return m_bloc.m_services.albumFinder->otherVersions(
        detailRelationArtistName(header, rows, m_bloc.m_providerId), header.id, m_bloc.m_providerId,
        header.title, hints);
}

QCoro::Task<> DetailRelatedSections::onFillArtistModules(FillArtistModules event, Emitter emitter)
{
    return fillModules(std::move(event.modules), std::move(event.load), true, std::move(emitter));
}

QCoro::Task<> DetailRelatedSections::onFillExtraModules(FillExtraModules event, Emitter emitter)
{
    return fillModules(std::move(event.modules), std::move(event.load), false, std::move(emitter));
}

// Serves both fill events: `artistPage` picks which list of the state is read and written, and
// must match the event the sections came from.
QCoro::Task<> DetailRelatedSections::fillModules(
    QList<ContentModule> modules, LoadRef load, bool artistPage, Emitter emitter)
{
    const ContentArtistImageFill *fill = m_bloc.m_services.artistImageFill;
    if (!fill)
        co_return;
    try {
        QCoro::Task<QList<ContentModule>> filling
            = fill->fillMissingArtistImagesInModules(m_bloc.repository(), std::move(modules));
        const QList<ContentModule> filled = co_await std::move(filling);
        // The load may have been overtaken during the wait, so this test comes before the state is
        // read or written.
        if (!DetailBloc::isLive(emitter, load))
            co_return;
        // Into the sections shown now: those published after the fill was asked keep their place.
        const QList<ContentModule> &current
            = artistPage ? state().artistModules : state().extraModules;
        std::optional<QList<ContentModule>> merged = mergeFilledArtistImageModules(current, filled);
        // No merged list means no emit, so the shown sections stay untouched.
        if (!merged)
            co_return;
        if (artistPage)
            emitter(state().copyWith({.artistModules = std::move(*merged)}));
        else
            emitter(state().copyWith({.extraModules = std::move(*merged)}));
    } catch (const std::exception &error) {
        // A failed fill is only logged; the sections remain as they were published.
        Logging::caught(u"[detail] artist pictures failed"_s, error);
    }
}

} // namespace orvia
