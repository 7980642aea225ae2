#pragma once

#include "models/apple_music_user.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

class OrviaPreferences;

// The app's copy of the Apple Music login the streamer holds, and the last developer token the
// maker's cloud handed out, under the "appleMusic." keys of the preference store. The two
// tokens are secret-keeping keys: they live in the SecretStore, never in the settings file.
// Stateless: any number of copies see the same data.
//
// Writes change the store at once (a load right after sees them); their tasks complete when
// the values are persisted and need not be awaited.
class AppleMusicUserStore
{
public:
    explicit AppleMusicUserStore(OrviaPreferences &preferences);

    // Nothing while "appleMusic.userToken" is absent or empty; a missing storefront or display
    // name reads as "".
    [[nodiscard]] std::optional<AppleMusicUser> load() const;
    // Writes the token, the storefront and the display name, in this order.
    QCoro::Task<bool> save(const AppleMusicUser &user) const;
    // Removes the same three keys in the same order.
    QCoro::Task<bool> clear() const;

    // The stored developer token; nothing when absent or empty.
    [[nodiscard]] std::optional<QString> loadShazamToken() const;
    QCoro::Task<bool> saveShazamToken(const QString &token) const;
    QCoro::Task<bool> clearShazam() const;
    // Forgets that the playlist-delete notice was dismissed (it shows again after a sign-out).
    QCoro::Task<bool> forgetPlaylistDeleteNotice() const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
