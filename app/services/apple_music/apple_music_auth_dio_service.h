#pragma once

#include "core/json.h"
#include "services/apple_music/apple_music_dio_service.h"

#include <QCoroTask>
#include <QString>

namespace orvia {

// The member's Apple Music storefront and the developer token that the maker cloud hands out
// for the member's cloud account. Failures of the client propagate; a reply of another shape
// gives the empty text.
class AppleMusicAuthDioService : public AppleMusicDioService
{
public:
    using AppleMusicDioService::AppleMusicDioService;

    // The first storefront's "id" of "/me/storefront"; "Authorization" is sent even for an
    // empty developer token ("Bearer " alone).
    QCoro::Task<QString> fetchStorefront(QString developerToken, QString userToken);
    // The developer token for the member; no "Authorization" for an empty account token. The
    // exchange stays out of the network log: its reply is a credential.
    QCoro::Task<QString> fetchShazamDevToken(QString accountToken);

    // The token of a developer-token reply (a bare text, or one of the map shapes the cloud
    // answers with); the empty text when it holds none. Never fails.
    [[nodiscard]] static QString parseShazamDevToken(const Json &body);
};

} // namespace orvia
