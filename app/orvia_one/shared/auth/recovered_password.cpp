/*
 * Keeps a renewed password in one optional and empties it when it is moved away, revealed or
 * destroyed.
 */
#include "orvia_one/shared/auth/recovered_password.h"

#include <utility>

namespace orvia {

RecoveredPassword RecoveredPassword::takeFrom(CloudCodeMessage &answer)
{
    RecoveredPassword taken(std::move(answer.password));
    // A moved-from optional still counts as holding a value, so only the reset makes the answer
    // read as having none.
    answer.password.reset();
    return taken;
}

RecoveredPassword::RecoveredPassword(std::optional<QString> password)
{
    // An empty password counts as none, so isPending() stays false for it.
    if (password && !password->isEmpty())
        m_password = std::move(password);
}

RecoveredPassword::~RecoveredPassword()
{
    wipe();
}

RecoveredPassword::RecoveredPassword(RecoveredPassword &&other) noexcept
    : m_password(std::exchange(other.m_password, std::nullopt))
{ }

RecoveredPassword &RecoveredPassword::operator=(RecoveredPassword &&other) noexcept
{
    if (this != &other) {
        // The password held so far is overwritten before the other's takes its place; without the
        // self check an object would wipe its own.
        wipe();
        m_password = std::exchange(other.m_password, std::nullopt);
    }
    return *this;
}

QString RecoveredPassword::masked() const
{
    return m_password ? QString(MaskLength, QChar(0x2022)) : QString();
}

QString RecoveredPassword::revealOnce()
{
    if (!m_password)
        return {};
    QString shown = std::exchange(m_password, std::nullopt).value_or(QString());
    return shown;
}

void RecoveredPassword::wipe()
{
    if (m_password) {
        // Overwrites the characters where this copy is the only one left.
        m_password->fill(QChar(u'\0'));
        m_password.reset();
    }
}

} // namespace orvia
