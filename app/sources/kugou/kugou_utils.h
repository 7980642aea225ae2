#pragma once

#include "core/json.h"
#include "core/kugou_vip_info.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The rules every Kugou request and usage report follows. Stateless; the caller gives the time
// (milliseconds since the epoch) and the nonce comes from the system's secure random source.
namespace KugouUtils {

inline constexpr const char *UltraTier = "auru_ultra";
inline constexpr const char *ProTier = "auru_pro";

// What a common body is built from. The device token and the device id are never logged.
struct BodyFields
{
    QString partnerId = {};
    qint64 nowMs = 0;
    std::optional<QString> deviceToken = {};
    std::optional<QString> token = {};
    std::optional<QString> userId = {};
    // Used as the device id when not empty.
    std::optional<QString> deviceIdOverride = {};
};

// {"pid", "device_id", "client_ip", "timestamp", "nonce", "userid", "token", "feature_ver"}
// in that order, with a new nonce and the whole seconds of `nowMs`.
[[nodiscard]] Json defaultBody(const BodyFields &fields);
// defaultBody without a login, then without "userid" and "token".
[[nodiscard]] Json userIpBody(
    const QString &partnerId, qint64 nowMs, const std::optional<QString> &deviceToken);
// 32 printable ASCII characters (codes 32 to 126), drawn from the secure random source.
[[nodiscard]] QString generateNonce();
// The token with every "ORVIA" removed, then every "ABCD" removed.
[[nodiscard]] QString deviceIdFromOrviaToken(const std::optional<QString> &deviceToken);
// Sets every member of `extra` on `body`: a member already there keeps its place.
void merge(Json &body, const Json &extra);

// Membership.
[[nodiscard]] std::optional<KugouVipInfo> findByType(
    const QList<KugouVipInfo> &list, const QString &type);
// Whether the entitlement has not ended by `nowMs`.
[[nodiscard]] bool isVipActive(const std::optional<KugouVipInfo> &info, qint64 nowMs);
// UltraTier, ProTier or none.
[[nodiscard]] std::optional<QString> tier(const QList<KugouVipInfo> &list, qint64 nowMs);
[[nodiscard]] std::optional<KugouVipInfo> tierVipInfo(
    const QList<KugouVipInfo> &list, qint64 nowMs);
// The date part of the active tier's end time, or "".
[[nodiscard]] QString tierEndDate(const QList<KugouVipInfo> &list, qint64 nowMs);

// Usage reports.
// "0" without entitlements, "1&2" for exactly two, else "2" for the ultra tier, else "1".
[[nodiscard]] QString vipType(const QList<KugouVipInfo> &list, qint64 nowMs);
// The report name of an event ("page_click" is "Page_Click"); an unknown event as it is.
[[nodiscard]] QString eventName(const QString &event);
// The common body followed by the report's own members and then `extra`.
[[nodiscard]] Json reportBody(Json common, const QString &appVersion,
    const QList<KugouVipInfo> &vipInfo, qint64 nowMs, const QString &event, const Json &extra);
// The JSON text of the four search slots of a query, "[]" for a blank one.
[[nodiscard]] QString searchSlots(const QString &query);

// An integer as it is, another number cut toward zero, else its text read as an integer; 0
// when absent or unreadable.
[[nodiscard]] qint64 toInt(const Json *value);
// A flag: true/false as it is, a number when not 0, else its text "true" or "1".
[[nodiscard]] bool toFlag(const Json *value);
// A category id as Kugou takes it: an integer when the text is one, else the text.
[[nodiscard]] Json categoryId(const QString &text);
// The SMS area code: trimmed, "+86" when empty, "+" in front unless there already.
[[nodiscard]] QString phoneCode(const QString &areaCode);

} // namespace KugouUtils

} // namespace orvia
