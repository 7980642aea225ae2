/*
 * Maps a Kugou login onto six separate preferences and back. The token decides whether there is a
 * login at all: load() stops without it and gives the other fields fallbacks. save() and clear()
 * start one write per key without waiting in between, then hand the tasks to allPersisted(), which
 * folds their results into one bool. The entitlement list travels as JSON text, written by save()
 * and read by vipInfoOf().
 */
#include "data/stores/kugou_user_store.h"

#include "core/orvia_preferences.h"
#include "data/stores/preference_writes.h"

#include <vector>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QList<KugouVipInfo> vipInfoOf(const std::optional<QString> &text)
{
    QList<KugouVipInfo> list;
    if (!text || text->isEmpty())
        return list;
    // A parse error or an exception from one entry's fromJson() ends here, so a damaged list costs
    // load() the entitlements but not the login.
    try {
        const Json decoded = Json::parse(text->toStdString());
        if (!decoded.is_array())
            return list;
        for (const Json &entry : decoded)
            list.append(KugouVipInfo::fromJson(entry));
    } catch (const std::exception &) {
        // Drops the entries read before the failing one: if the third of three throws, the result
        // is empty, not two long.
        list.clear();
    }
    return list;
}

} // namespace ORVIA_UNIT
} // namespace

namespace keys = PreferenceKeys;

KugouUserStore::KugouUserStore(OrviaPreferences &preferences) : m_preferences(&preferences)
{ }

std::optional<KugouUser> KugouUserStore::load() const
{
    const QString token = m_preferences->getString(keys::KugouToken).value_or(QString());
    if (token.isEmpty())
        return std::nullopt;
    return KugouUser{
        .token = token,
        .userId = m_preferences->getString(keys::KugouUserId).value_or(QString()),
        .expire = m_preferences->getInt(keys::KugouExpire, 0),
        .nickname = m_preferences->getString(keys::KugouNickname).value_or(QString()),
        .avatar = m_preferences->getString(keys::KugouAvatar).value_or(QString()),
        .vipInfo = ORVIA_UNIT::vipInfoOf(m_preferences->getString(keys::KugouVipInfo)),
    };
}

QCoro::Task<bool> KugouUserStore::save(const KugouUser &user) const
{
    // Starts as an array, not a null value, so a user without entitlements is stored as [].
    Json vip = Json::array();
    for (const KugouVipInfo &info : user.vipInfo)
        vip.push_back(info.toJson());
    std::vector<QCoro::Task<bool>> writes;
    writes.push_back(m_preferences->setString(keys::KugouToken, user.token));
    writes.push_back(m_preferences->setString(keys::KugouUserId, user.userId));
    writes.push_back(m_preferences->setInt(keys::KugouExpire, user.expire));
    writes.push_back(m_preferences->setString(keys::KugouNickname, user.nickname));
    writes.push_back(m_preferences->setString(keys::KugouAvatar, user.avatar));
    writes.push_back(
        m_preferences->setString(keys::KugouVipInfo, QString::fromStdString(vip.dump())));
    // The vector moves into the waiting task, which owns the writes from here on.
    return allPersisted(std::move(writes));
}

QCoro::Task<bool> KugouUserStore::clear() const
{
    std::vector<QCoro::Task<bool>> writes;
    writes.push_back(m_preferences->remove(keys::KugouToken));
    writes.push_back(m_preferences->remove(keys::KugouUserId));
    writes.push_back(m_preferences->remove(keys::KugouExpire));
    writes.push_back(m_preferences->remove(keys::KugouNickname));
    writes.push_back(m_preferences->remove(keys::KugouAvatar));
    writes.push_back(m_preferences->remove(keys::KugouVipInfo));
    return allPersisted(std::move(writes));
}

} // namespace orvia
