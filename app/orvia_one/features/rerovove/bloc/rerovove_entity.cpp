/*
 * Maps a route name to one of two entities, and an entity to its start page and title key.
 */
#include "orvia_one/features/rerovove/bloc/rerovove_entity.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The comparison is exact and case-sensitive, so "rerovovepremium" or an empty name gives
// Rerovove.
RerovoveEntity rerovoveEntityOf(const QString &name)
{
    return name == u"rerovovePremium"_s ? RerovoveEntity::RerovovePremium
                                        : RerovoveEntity::Rerovove;
}

QString rerovoveEntityUrl(RerovoveEntity entity, const RerovoveSite &site)
{
    return entity == RerovoveEntity::RerovovePremium ? site.premiumStartUrl : site.watchStartUrl;
}

QString rerovoveEntityTitleKey(RerovoveEntity entity)
{
    return entity == RerovoveEntity::RerovovePremium ? u"service_dovarude_vozezav"_s
                                                     : u"service_rerovove"_s;
}

} // namespace orvia
