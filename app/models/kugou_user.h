#pragma once

#include "core/json.h"
#include "core/kugou_vip_info.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The Kugou login. Compared over all fields, in order.
struct KugouUser
{
    QString token = {}; // secret
    QString userId = {};
    qint64 expire = 0;
    QString nickname = {};
    QString avatar = {};
    QList<KugouVipInfo> vipInfo = {};

    // The profile fields only; the login fields are copied unchanged.
    struct Patch
    {
        std::optional<QString> nickname = {};
        std::optional<QString> avatar = {};
        std::optional<QList<KugouVipInfo>> vipInfo = {};
    };

    [[nodiscard]] KugouUser copyWith(const Patch &p) const
    {
        KugouUser next = *this;
        if (p.nickname)
            next.nickname = *p.nickname;
        if (p.avatar)
            next.avatar = *p.avatar;
        if (p.vipInfo)
            next.vipInfo = *p.vipInfo;
        return next;
    }

    // {"KUGOU_LoginUserItem": {"userId", "token", "expire"}}: the session the streamer takes.
    [[nodiscard]] Json toSessionItem() const;
    // The session of a signed-out account: {"KUGOU_LoginUserItem": ""}, the empty text and not
    // an empty object, as the streamer expects.
    [[nodiscard]] static Json emptySessionItem();

    friend bool operator==(const KugouUser &, const KugouUser &) = default;
};

} // namespace orvia
