/*
 * Holds the division tab's chosen category and sort orders, and turns them into label keys and
 * list paths. The public calls add events, and their handlers emit a changed copy of the state.
 * The order of the tracks is kept elsewhere, so Track is the special case in the switches.
 */
#include "orvia_one/features/music/bloc/music_division_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString musicDivisionLabelKey(MusicDivisionCategory category)
{
    switch (category) {
    case MusicDivisionCategory::Track:
        return u"music_division_track"_s;
    case MusicDivisionCategory::Genres:
        return u"music_division_genres"_s;
    case MusicDivisionCategory::Artists:
        return u"music_division_artists"_s;
    case MusicDivisionCategory::Composers:
        return u"music_division_composers"_s;
    }
    return {};
}

MusicDivisionState MusicDivisionState::copyWith(const Patch &patch) const
{
    // Fields absent from the patch keep their value, so a handler names just what it changes: a
    // patch with a category leaves the three orders alone.
    MusicDivisionState next = *this;
    if (patch.category)
        next.category = *patch.category;
    if (patch.genres)
        next.genres = *patch.genres;
    if (patch.artists)
        next.artists = *patch.artists;
    if (patch.composers)
        next.composers = *patch.composers;
    return next;
}

bool MusicDivisionState::isAscending(MusicDivisionCategory of) const
{
    switch (of) {
    case MusicDivisionCategory::Genres:
        return genres.ascending;
    case MusicDivisionCategory::Artists:
        return artists.ascending;
    case MusicDivisionCategory::Composers:
        return composers.ascending;
    case MusicDivisionCategory::Track:
        break;
    }
    // A neutral answer for Track; a caller that wants the tracks' real order must ask the album
    // filter.
    return true;
}

QString MusicDivisionState::pathFor(MusicDivisionCategory of) const
{
    QString word;
    switch (of) {
    case MusicDivisionCategory::Genres:
        word = u"genres"_s;
        break;
    case MusicDivisionCategory::Artists:
        word = u"artists"_s;
        break;
    case MusicDivisionCategory::Composers:
        word = u"composers"_s;
        break;
    case MusicDivisionCategory::Track:
        return {};
    }
    // Genres with ascending false gives "genres|desc|", closing bar included. A changed order is
    // therefore a changed path, which makes the division root build a new list.
    return word + u'|' + (isAscending(of) ? u"asc"_s : u"desc"_s) + u'|';
}

MusicDivisionState MusicDivisionState::withSortToggled() const
{
    switch (category) {
    case MusicDivisionCategory::Genres:
        return copyWith({.genres = genres.copyWith(!genres.ascending)});
    case MusicDivisionCategory::Artists:
        return copyWith({.artists = artists.copyWith(!artists.ascending)});
    case MusicDivisionCategory::Composers:
        return copyWith({.composers = composers.copyWith(!composers.ascending)});
    case MusicDivisionCategory::Track:
        break;
    }
    // On Track the state comes back equal to the one before.
    return *this;
}

MusicDivisionBloc::MusicDivisionBloc(QObject *parent) : Bloc(MusicDivisionState{}, parent)
{
    on(&MusicDivisionBloc::onCategoryChanged);
    on(&MusicDivisionBloc::onSortToggled);
}

MusicDivisionBloc::~MusicDivisionBloc() = default;

void MusicDivisionBloc::blocToChangeCategory(int category)
{
    // The check leans on Track being the first enumerator and Composers the last; one added after
    // Composers would be refused here.
    if (category < int(MusicDivisionCategory::Track)
        || category > int(MusicDivisionCategory::Composers))
        return;
    add(MusicDivisionCategoryChanged{MusicDivisionCategory(category)});
}

void MusicDivisionBloc::blocToToggleDivisionSort()
{
    add(MusicDivisionSortToggled{});
}

void MusicDivisionBloc::onCategoryChanged(MusicDivisionCategoryChanged event, Emitter emitter)
{
    emitter(state().copyWith({.category = event.category}));
}

void MusicDivisionBloc::onSortToggled(MusicDivisionSortToggled, Emitter emitter)
{
    emitter(state().withSortToggled());
}

} // namespace orvia

#include "moc_music_division_bloc.cpp"
