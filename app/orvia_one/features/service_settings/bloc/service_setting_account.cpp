/*
 * Maps each service's login, plus the pane's state where needed, to a name and a subline. The
 * overload is chosen by the user type, and the two helpers deal with empty texts.
 */
#include "orvia_one/features/service_settings/bloc/service_setting_account.h"

#include "models/apple_music_user.h"
#include "models/bugs_user.h"
#include "models/qobuz_user.h"
#include "models/tidal_user.h"
#include "orvia_one/features/service_settings/bloc/service_setting_bloc.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Drops empty parts first, so a missing type or date leaves no stray space.
QString joinedNonEmpty(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            kept.append(part);
    }
    return kept.join(u' ');
}

QString orFallback(const QString &name, const QString &fallback)
{
    return name.isEmpty() ? fallback : name;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ServiceSettingAccount settingAccountOf(const TidalUser &user, const ServiceSettingState &state)
{
    QString subline;
    if (state.subscription && !state.subscription->type.isEmpty()) {
        // Keeps what stands before the first "T"; a text without one is kept whole, and an empty
        // one is dropped by the join.
        const QString until = state.subscription->validUntil.section(u'T', 0, 0);
        subline = joinedNonEmpty({state.subscription->type, until});
    }
    return {orFallback(user.userName, u"TIDAL"_s), subline};
}

ServiceSettingAccount settingAccountOf(const QobuzUser &user, const ServiceSettingState &)
{
    // The inner call picks name or e-mail; the outer one steps in when both are empty.
    return {orFallback(orFallback(user.displayName, user.email), u"Qobuz"_s), QString()};
}

ServiceSettingAccount settingAccountOf(const BugsUser &user, const ServiceSettingState &)
{
    return {orFallback(user.nickname, u"BUGS"_s),
        joinedNonEmpty({user.productName, user.productDisplayEndDt})};
}

ServiceSettingAccount settingAccountOf(const AppleMusicUser &, const ServiceSettingState &state)
{
    return {orFallback(state.userName, u"Apple Music"_s), QString()};
}

} // namespace orvia
