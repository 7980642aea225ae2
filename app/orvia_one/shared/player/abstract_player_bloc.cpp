/*
 * Starts each player bloc from the default state, which is not yet loaded.
 */
#include "orvia_one/shared/player/abstract_player_bloc.h"

namespace orvia {

AbstractPlayerBloc::AbstractPlayerBloc(QObject *parent) : Bloc(PlayerBlocState{}, parent)
{ }

AbstractPlayerBloc::~AbstractPlayerBloc() = default;

} // namespace orvia

#include "moc_abstract_player_bloc.cpp"
