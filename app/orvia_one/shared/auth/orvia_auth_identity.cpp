/*
 * Reduces the account state to an optional member id and raises signals only when that id changes.
 * A new state arrives in follow(), which compares it with the kept m_last and hands the id to
 * setMember(), which does the emitting. The content keys are worked out from m_memberId at each
 * read, so the id has to be set before a signal goes out.
 */
#include "orvia_one/shared/auth/orvia_auth_identity.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

std::optional<QString> orviaAuthMemberId(const AuthState &state)
{
    if (const auto *signedIn = std::get_if<AuthAuthenticatedState>(&state))
        return signedIn->user.orviaId;
    return std::nullopt;
}

bool orviaAuthIdentityChanged(const AuthState &previous, const AuthState &current)
{
    return orviaAuthMemberId(previous) != orviaAuthMemberId(current);
}

OrviaAuthIdentity::OrviaAuthIdentity(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_auth(inputs.auth)
    , m_openLogin(std::move(inputs.openLogin))
    , m_memberId(std::move(inputs.memberId))
{
    if (m_auth) {
        m_last = m_auth->state();
        // Replaces the id given in the inputs, which counts only without an account holder. No
        // signal announces this first member.
        m_memberId = orviaAuthMemberId(m_last);
        connect(m_auth, &BlocBase::stateChanged, this, &OrviaAuthIdentity::follow);
    }
}

OrviaAuthIdentity::~OrviaAuthIdentity() = default;

QStringList OrviaAuthIdentity::contentKeys() const
{
    if (!m_memberId)
        return {};
    return {contentKey()};
}

QString OrviaAuthIdentity::contentKey() const
{
    // Id "42" gives "orvia-42". A signed-in member with an empty id still gives "orvia-", while
    // nobody gives an empty text.
    return m_memberId ? u"orvia-"_s + *m_memberId : QString();
}

void OrviaAuthIdentity::openLogin() const
{
    if (m_openLogin)
        m_openLogin();
}

void OrviaAuthIdentity::follow()
{
    if (!m_auth)
        return;
    AuthState current = m_auth->state();
    const bool changed = orviaAuthIdentityChanged(m_last, current);
    m_last = std::move(current);
    if (changed)
        setMember(orviaAuthMemberId(m_last));
}

void OrviaAuthIdentity::setMember(std::optional<QString> memberId)
{
    if (memberId == m_memberId)
        return;
    // Read before the reset below, so that identityChanged() names the first member and not the
    // nobody in between.
    const QString previous = this->memberId();
    // One member straight to another passes through nobody, so that whatever shows the first
    // one's content is gone before the second one's is made.
    if (m_memberId && memberId) {
        m_memberId.reset();
        Q_EMIT memberChanged();
    }
    m_memberId = std::move(memberId);
    Q_EMIT memberChanged();
    Q_EMIT identityChanged(previous, this->memberId());
}

} // namespace orvia

#include "moc_orvia_auth_identity.cpp"
