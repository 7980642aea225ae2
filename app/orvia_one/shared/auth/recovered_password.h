#pragma once

#include "services/cloud/orvia_auth_dio_service.h"

#include <QString>

#include <optional>

namespace orvia {

// A password the cloud renewed, as the recovery screen holds it: masked until the member asks
// to see it, shown in clear once, then wiped. It is never stored or logged, and the mask does
// not tell its length.
class RecoveredPassword
{
public:
    static constexpr int MaskLength = 8;

    // Takes the password out of the cloud's answer, so the answer no longer holds it.
    [[nodiscard]] static RecoveredPassword takeFrom(CloudCodeMessage &answer);

    RecoveredPassword() = default;
    explicit RecoveredPassword(std::optional<QString> password);
    ~RecoveredPassword();

    RecoveredPassword(const RecoveredPassword &) = delete;
    RecoveredPassword &operator=(const RecoveredPassword &) = delete;
    RecoveredPassword(RecoveredPassword &&other) noexcept;
    RecoveredPassword &operator=(RecoveredPassword &&other) noexcept;

    // A password came and has not been shown yet.
    [[nodiscard]] bool isPending() const { return m_password.has_value(); }
    // The mask shown in its place while it is pending; empty otherwise.
    [[nodiscard]] QString masked() const;
    // The password in clear the first time; empty ever after.
    [[nodiscard]] QString revealOnce();

private:
    void wipe();

    std::optional<QString> m_password;
};

} // namespace orvia
