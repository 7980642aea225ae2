/*
 * Starts each CD state holder derived from it with a default-constructed CdState.
 */
#include "orvia_one/shared/cd/abstract_cd_bloc.h"

namespace orvia {

AbstractCdBloc::AbstractCdBloc(QObject *parent) : Bloc(CdState{}, parent)
{ }

AbstractCdBloc::~AbstractCdBloc() = default;

} // namespace orvia

#include "moc_abstract_cd_bloc.cpp"
