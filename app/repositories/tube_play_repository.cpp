#include "repositories/tube_play_repository.h"

#include "repositories/repository_mixin.h"

namespace orvia {

QCoro::Task<ResultValue<bool>> TubePlayRepository::setQueue(QString base, int playType,
    std::optional<Json> playlist, std::optional<QString> token, int shuffle, Json items) const
{
    return RepositoryMixin::command(service().setQueue(std::move(base), playType,
        token.value_or(QString()), shuffle, std::move(items), std::move(playlist)));
}

} // namespace orvia
