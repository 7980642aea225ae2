/*
 * Makes one shared genre filter on first demand and closes it when the sign-in holder reports a
 * signed-out state, after which blocChanged tells listeners to let go.
 */
#include "orvia_one/features/service_feed/bloc/qobuz_feed_genre_filter.h"

#include "core/bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QobuzFeedGenreFilter::QobuzFeedGenreFilter(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    // Without both the holder and the check, the filter lives as long as this object.
    if (m_inputs.signIn && m_inputs.signedOut) {
        connect(m_inputs.signIn, &BlocBase::stateChanged, this, [this] {
            if (m_inputs.signedOut())
                drop();
        });
    }
}

QobuzFeedGenreFilter::~QobuzFeedGenreFilter()
{
    // Closed here, before the QObject base deletes its children.
    if (m_bloc)
        m_bloc->close();
}

GenreFilterBloc *QobuzFeedGenreFilter::bloc()
{
    if (m_bloc)
        return m_bloc;
    m_bloc = new GenreFilterBloc(GenreFilterBloc::Inputs{.loadGenres = m_inputs.loadGenres,
                                     .filterKey = u"qobuz"_s,
                                     .preferences = m_inputs.preferences,
                                     .events = m_inputs.events,
                                     .cache = m_inputs.cache},
        this);
    m_bloc->add(GenreFilterLoadRequested{});
    return m_bloc;
}

QString QobuzFeedGenreFilter::genreIds() const
{
    return m_bloc ? m_bloc->state().genreIds() : QString();
}

void QobuzFeedGenreFilter::drop()
{
    if (!m_bloc)
        return;
    GenreFilterBloc *closing = m_bloc;
    // Cleared before the signal, so a listener that calls bloc() from blocChanged gets a new
    // filter, and genreIds() is already empty.
    m_bloc = nullptr;
    closing->close();
    // The bars drawing it let go of it on blocChanged; it goes once they have.
    closing->deleteLater();
    Q_EMIT blocChanged();
}

} // namespace orvia

#include "moc_qobuz_feed_genre_filter.cpp"
