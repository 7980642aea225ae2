#pragma once

#include "core/json.h"
#include "core/lifetime.h"
#include "models/content_item.h"
#include "models/content_module.h"

#include <QCoroTask>

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class Clock;
class OrviaClassicDioService;

// The maker's classical-music catalogue as one service shows it: the categories of its
// classical home, with the six-tile genre row second, and the items of one catalogue entity.
// Each service builds its own instance with its mappers from the catalogue's replies.
//
// The member token may come a moment after start-up or a sign-in, so it is asked for every
// 200 ms, 25 times, then once more (5 s at most) on the app's clock.
class OrviaClassicSections
{
public:
    // From the catalogue's entity reply (its list of records).
    using EntityItemsMapper = std::function<QList<ContentItem>(const Json &entries)>;
    // From the catalogue's category reply.
    using CategoriesMapper = std::function<QList<ContentModule>(const Json &reply)>;
    using TokenGetter = std::function<std::optional<QString>()>;

    // The tap target prefix of the genre tiles: "classic-genre:<key>".
    static inline const QString GenreIdPrefix = QStringLiteral("classic-genre:");

    // `service` and `clock` must outlive the instance. A call still out when the instance goes
    // ends with OwnerGone at its next step.
    OrviaClassicSections(EntityItemsMapper entityItems, CategoriesMapper categories,
        TokenGetter memberToken, OrviaClassicDioService &service, Clock &clock);

    // The classical home rows. Throws std::logic_error("orvia classic: token missing") without
    // a member token; a failed request or mapping is logged and thrown on.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> modules();
    // The items of the catalogue entity at `reference` (its path in the catalogue); empty
    // without a member token or for a reference with an empty, "." or ".." segment. Failures
    // reach the caller.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> entity(QString reference);

    // The genre row: composer, conductor, orchestra, choirs, ensemble, soloist.
    [[nodiscard]] static ContentModule genreModule();

private:
    [[nodiscard]] QCoro::Task<std::optional<QString>> tokenOrWait();

    EntityItemsMapper m_entityItems;
    CategoriesMapper m_categories;
    TokenGetter m_memberToken;
    OrviaClassicDioService *m_service;
    Clock *m_clock;
    // A call still out when the object goes ends with OwnerGone at its next step.
    Lifetime m_lifetime;
};

} // namespace orvia
