#pragma once

#include "core/json.h"
#include "models/kugou_user.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

// What the Kugou account screens (profile editor, quality screen) ask of the Kugou sign-in
// state holder; the composition root fills it from that holder. Failures reach the caller.
struct KugouAccountPort
{
    // The signed-in user; none while signed out.
    std::function<std::optional<KugouUser>()> signedInUser = {};
    // `picture`: the standard Base64 text of the image bytes.
    std::function<QCoro::Task<>(QString picture)> updateAvatar = {};
    std::function<QCoro::Task<>(QString nickname)> updateNickname = {};
    // Reloads the member's profile; completes when the holder has answered (never fails).
    std::function<QCoro::Task<>(QString controlApiBase)> refreshProfile = {};
    std::function<QCoro::Task<Json>(QString controlApiBase)> getQualitySetting = {};
    std::function<QCoro::Task<Json>(QString controlApiBase, Json setting)> setQualitySetting = {};
    // One usage report of a page click, sent without waiting.
    std::function<void(QString pageName)> reportPageClick = {};
    // Opens Kugou's membership purchase page and completes once it has closed and the profile
    // was reloaded. Empty: nothing is opened.
    std::function<QCoro::Task<>()> openVipPayment = {};
};

} // namespace orvia
