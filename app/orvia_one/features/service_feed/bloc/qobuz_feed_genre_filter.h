#pragma once

#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace orvia {

class BlocBase;

// The one Qobuz genre filter of the Qobuz screen's feed tabs (key "qobuz"): made on first use,
// it loads its choices at once and belongs to the signed-in pages, so signing out of Qobuz
// closes it and the next signed-in tab makes a new one. Made once by the composition root.
class QobuzFeedGenreFilter : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        GenreFilterBloc::Loader loadGenres = {};
        OrviaPreferences *preferences = nullptr;
        EventController *events = nullptr;
        GenreFilterCache *cache = nullptr;
        // The Qobuz sign-in holder (stateChanged on every change) and whether it is signed out.
        BlocBase *signIn = nullptr;
        std::function<bool()> signedOut = {};
    };

    explicit QobuzFeedGenreFilter(Inputs inputs, QObject *parent = nullptr);
    ~QobuzFeedGenreFilter() override;

    // The filter, made when first asked for.
    [[nodiscard]] GenreFilterBloc *bloc();
    // The selection now, joined with ","; empty while there is no filter or nothing is chosen.
    [[nodiscard]] QString genreIds() const;

Q_SIGNALS:
    // The filter was closed (signed out); the next bloc() makes another.
    void blocChanged();

private:
    Q_DISABLE_COPY_MOVE(QobuzFeedGenreFilter)

    void drop();

    Inputs m_inputs;
    QPointer<GenreFilterBloc> m_bloc;
};

} // namespace orvia
