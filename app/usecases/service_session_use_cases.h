#pragma once

#include "data/stores/service_session_store.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace orvia {

class OrviaDeviceAccountDioService;

// Copies the streaming-service logins the streamer holds into this computer's session store,
// so that the service screens and guards know which services are usable. Tidal is not among
// them: its login is read by its own adapter.
//
// A usable session replaces the stored one, an empty or unusable one removes it, and a read
// that fails (a transport failure, a streamer in standby) leaves it as it was. Nothing here
// fails the caller. The account service and the store's preferences must outlive the calls.
class ServiceSessionUseCases
{
public:
    struct SessionCommand
    {
        QString service;
        QString command;
    };
    // The services in the order syncAll copies them, with the streamer command of each.
    static const QList<SessionCommand> Commands;

    ServiceSessionUseCases(OrviaDeviceAccountDioService &account, ServiceSessionStore store);

    // Every service of Commands, one after another.
    [[nodiscard]] QCoro::Task<> syncAll(QString controlBase);
    // One service; a tag that is not in Commands does nothing.
    [[nodiscard]] QCoro::Task<> syncService(QString service, QString controlBase);

    // Whether `text` holds a session `service` can be used with: a JSON map whose token for
    // that service is a text of at least one character (numbers count by their digits).
    // "QOBUZ": "user_auth_token", at the top or in "QOBUZ_LoginUserItem" (a map or the JSON
    // text of one); "BUGS": "BUGS_AccessToken"; "APPLE_MUSIC": "userToken", at the top or in
    // "APPLE_MUSIC_LoginUserItem"; "AMAZON_MUSIC": "access_token", or "accessToken" only when
    // "access_token" is absent; "KUGOU": "token" of "KUGOU_LoginUserItem" when that is a map,
    // else the top-level "token". Any other service: never.
    [[nodiscard]] static bool hasUsableSession(const QString &service, const QString &text);

private:
    OrviaDeviceAccountDioService *m_account;
    ServiceSessionStore m_store;
};

} // namespace orvia
