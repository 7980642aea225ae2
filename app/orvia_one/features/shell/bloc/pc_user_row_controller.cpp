/*
 * Mirrors the signed-in member from the auth bloc and loads that member's level with an
 * asynchronous profile read. Sign-in changes, a restored connection and a redraw of the row lead
 * to loadLevel(), which starts readLevel() under a new generation number. That number decides
 * whether an answer may still be applied, while the loaded and reading ids keep a redraw from
 * starting needless reads.
 */
#include "orvia_one/features/shell/bloc/pc_user_row_controller.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "usecases/member_use_cases.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

PcUserRowController::PcUserRowController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_auth(inputs.auth)
    , m_members(inputs.members)
    , m_openProfile(std::move(inputs.openProfile))
    , m_user(inputs.auth.currentUser())
    , m_stateKind(inputs.auth.state().index())
{
    connect(&m_auth, &AuthBloc::stateChanged, this, &PcUserRowController::onAuthChanged);
    m_onlineRestored = inputs.events.subscribe<DeviceOnlineRestoredEvent>(
        this, [this](const DeviceOnlineRestoredEvent &) { onOnlineRestored(); });
    // Starts the first read when a member is already signed in at construction.
    rebuilt();
}

PcUserRowController::~PcUserRowController() = default;

QString PcUserRowController::userName() const
{
    return m_user ? m_user->userName : QString();
}

QString PcUserRowController::profileImage() const
{
    return m_user ? m_user->profileImage : QString();
}

bool PcUserRowController::isTappable() const
{
    return m_user && parseIntegerText(m_user->orviaId);
}

QString PcUserRowController::gradeIconOf(int level)
{
    switch (level) {
    case 2:
        return u"assets/images/png/grade02_ico.png"_s;
    case 3:
        return u"assets/images/png/grade03_ico.png"_s;
    case 4:
        return u"assets/images/png/grade04_ico.png"_s;
    case 5:
        return u"assets/images/png/grade05_ico.png"_s;
    default:
        return u"assets/images/png/grade01_ico.png"_s;
    }
}

void PcUserRowController::rebuilt()
{
    if (m_user && m_loadedMemberId != m_user->orviaId && m_readingId != m_user->orviaId)
        loadLevel(m_user->orviaId);
}

void PcUserRowController::blocToOpenProfile()
{
    if (!m_user || !m_openProfile)
        return;
    const std::optional<qint64> id = parseIntegerText(m_user->orviaId);
    if (id)
        m_openProfile(*id, m_user->userName, m_user->profileImage);
}

void PcUserRowController::onAuthChanged()
{
    // Copied before m_user is overwritten, since the comparisons below need both the old and the
    // new member.
    const std::optional<OrviaUser> previous = m_user;
    const std::size_t previousKind = m_stateKind;
    m_user = m_auth.currentUser();
    m_stateKind = m_auth.state().index();

    if (!m_user) {
        // Nobody's grade may stay on the row, nor reach it later from a read still running.
        forgetLevel();
    } else if (!previous || previous->orviaId != m_user->orviaId
        || previous->accessToken != m_user->accessToken) {
        // Another member starts from the first grade rather than the last member's.
        if (previous && previous->orviaId != m_user->orviaId && m_level != 1) {
            m_level = 1;
            Q_EMIT changed();
        }
        // Without this reset, loadLevel() would return early for the same member with a new token.
        m_loadedMemberId.reset();
        loadLevel(m_user->orviaId);
    }

    const bool redrawn
        = m_stateKind != previousKind || (previous && m_user && *previous != *m_user);
    if (redrawn) {
        // Does nothing when a read was just started above, because m_readingId already names this
        // member.
        rebuilt();
        Q_EMIT changed();
    }
}

void PcUserRowController::onOnlineRestored()
{
    if (!m_user)
        return;
    // Forces a new read even though the level may already be loaded.
    m_loadedMemberId.reset();
    loadLevel(m_user->orviaId);
}

void PcUserRowController::forgetLevel()
{
    // A read still running holds the old number and gives up when it resumes.
    ++m_generation;
    m_readingId.reset();
    m_loadedMemberId.reset();
    if (m_level != 1) {
        m_level = 1;
        Q_EMIT changed();
    }
}

void PcUserRowController::loadLevel(const QString &memberId)
{
    const std::optional<qint64> id = parseIntegerText(memberId);
    if (!id || m_loadedMemberId == memberId)
        return;
    // Set before the read starts, because readLevel() clears it and could finish before the call
    // returns.
    m_readingId = memberId;
    // If read 4 is still running when read 5 starts, the answer of read 4 no longer matches
    // m_generation and is ignored.
    detach(readLevel(memberId, *id, ++m_generation), u"userRow.level"_s);
}

QCoro::Task<> PcUserRowController::readLevel(QString memberId, qint64 id, quint64 generation)
{
    QPointer self(this);
    auto fetch = m_members.fetchProfile(id);
    const std::optional<Member> profile = co_await std::move(fetch);
    // Returns before m_readingId is cleared, so an outdated read does not erase the mark of the
    // newer one.
    if (!self || generation != m_generation)
        co_return;
    m_readingId.reset();
    if (!profile) {
        // Leaves the member marked as not loaded, so the next rebuilt() tries again; m_level keeps
        // its value.
        m_loadedMemberId.reset();
        co_return;
    }
    m_loadedMemberId = std::move(memberId);
    // A level of 0 or less becomes 1. There is no upper limit: 7 is kept as 7, though
    // gradeIconOf() gives it the first grade's icon.
    const int level = std::max(profile->level, 1);
    if (level != m_level) {
        m_level = level;
        Q_EMIT changed();
    }
}

} // namespace orvia

#include "moc_pc_user_row_controller.cpp"
