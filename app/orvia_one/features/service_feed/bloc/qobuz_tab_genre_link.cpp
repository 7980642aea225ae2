/*
 * Takes the shared genre filter and compares its state with the last one seen, to tell the tab
 * when to load again. follow() listens for the filter's closing and then calls bind(); after a
 * closing, another bind() is needed to take the next filter.
 */
#include "orvia_one/features/service_feed/bloc/qobuz_tab_genre_link.h"

#include "orvia_one/features/service_feed/bloc/qobuz_feed_genre_filter.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"

#include <QSet>

namespace orvia {

QobuzTabGenreLink::QobuzTabGenreLink(QobuzFeedGenreFilter &genres, QObject *parent)
    : QObject(parent), m_genres(genres)
{ }

QobuzTabGenreLink::~QobuzTabGenreLink() = default;

GenreFilterBloc *QobuzTabGenreLink::filter() const
{
    return m_filter;
}

void QobuzTabGenreLink::follow()
{
    // Signed out, the filter goes with the signed-in pages; the next sign-in brings another.
    connect(&m_genres, &QobuzFeedGenreFilter::blocChanged, this, [this] {
        // The closed filter is deleted later, so its signal is cut off now.
        disconnect(m_filterConnection);
        m_filter = nullptr;
        Q_EMIT filterChanged();
    });
    bind();
}

void QobuzTabGenreLink::bind()
{
    if (m_filter)
        return;
    m_filter = m_genres.bloc();
    const GenreFilterState &now = m_filter->state();
    // Noted before connecting, so a selection already there is not taken for a new choice.
    m_genresSeen = !now.genres.isEmpty();
    m_idsSeen = now.selectedIds;
    m_filterConnection = connect(
        m_filter.data(), &BlocBase::stateChanged, this, &QobuzTabGenreLink::filterStateChanged);
    Q_EMIT filterChanged();
}

void QobuzTabGenreLink::filterStateChanged()
{
    if (!m_filter)
        return;
    const GenreFilterState &now = m_filter->state();
    const bool had = m_genresSeen;
    const bool has = !now.genres.isEmpty();
    // Compared as sets: going from 1, 2 to 2, 1 is no new choice.
    const QSet<QString> before(m_idsSeen.cbegin(), m_idsSeen.cend());
    const QSet<QString> after(now.selectedIds.cbegin(), now.selectedIds.cend());
    m_genresSeen = has;
    m_idsSeen = now.selectedIds;
    // A new choice, or a saved one restored as the choices arrive.
    const bool chosenNow = had && before != after;
    // Ids selected before there are genres are announced once, when the first genres arrive.
    const bool restored = !had && has && !now.selectedIds.isEmpty();
    if (chosenNow || restored)
        Q_EMIT chosen(now.genreIds());
}

} // namespace orvia

#include "moc_qobuz_tab_genre_link.cpp"
