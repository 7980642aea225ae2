#pragma once

#include "core/bloc.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace orvia {

// The division tab's categories, in the order of its chips.
enum class MusicDivisionCategory { Track, Genres, Artists, Composers };

// "music_division_track", "music_division_genres", …
[[nodiscard]] QString musicDivisionLabelKey(MusicDivisionCategory category);

struct MusicDivisionListUi
{
    bool ascending = true;

    [[nodiscard]] MusicDivisionListUi copyWith(bool newAscending) const
    {
        return MusicDivisionListUi{newAscending};
    }

    friend bool operator==(const MusicDivisionListUi &, const MusicDivisionListUi &) = default;
};

// The chosen category and the order of each list but the tracks' (whose order is the album
// filter's).
struct MusicDivisionState
{
    MusicDivisionCategory category = MusicDivisionCategory::Track;
    MusicDivisionListUi genres = {};
    MusicDivisionListUi artists = {};
    MusicDivisionListUi composers = {};

    struct Patch
    {
        std::optional<MusicDivisionCategory> category = {};
        std::optional<MusicDivisionListUi> genres = {};
        std::optional<MusicDivisionListUi> artists = {};
        std::optional<MusicDivisionListUi> composers = {};
    };

    [[nodiscard]] MusicDivisionState copyWith(const Patch &patch) const;
    // The list path of genres, artists or composers ("genres|asc|", "artists|desc|"); empty
    // for the tracks, whose path is the album filter's.
    [[nodiscard]] QString pathFor(MusicDivisionCategory category) const;
    [[nodiscard]] bool isAscending(MusicDivisionCategory category) const;
    // The current category's order turned round; the tracks' order is not held here.
    [[nodiscard]] MusicDivisionState withSortToggled() const;

    friend bool operator==(const MusicDivisionState &, const MusicDivisionState &) = default;
};

struct MusicDivisionCategoryChanged
{
    MusicDivisionCategory category = MusicDivisionCategory::Track;
};

struct MusicDivisionSortToggled
{
};

// The division tab's own state: which category shows and the three orders. Lives with the tab;
// nothing is saved.
class MusicDivisionBloc : public ORVIA_BLOC(MusicDivisionState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the division tab")

    Q_PROPERTY(int category READ category NOTIFY stateChanged)

public:
    explicit MusicDivisionBloc(QObject *parent = nullptr);
    ~MusicDivisionBloc() override;

    [[nodiscard]] int category() const { return int(state().category); }

    // `category`: a MusicDivisionCategory by number; others are ignored.
    Q_INVOKABLE void blocToChangeCategory(int category);
    void blocToToggleDivisionSort();

private:
    Q_DISABLE_COPY_MOVE(MusicDivisionBloc)

    void onCategoryChanged(MusicDivisionCategoryChanged event, Emitter emitter);
    void onSortToggled(MusicDivisionSortToggled event, Emitter emitter);
};

} // namespace orvia
