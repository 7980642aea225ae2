/*
 * Decides whether a CD is playing, blocks play requests while it is, and stops the disc on
 * request. The check asks the player and the interceptor, and a positive answer brings up the
 * notice through the presenter. Stopping works through a list of base addresses built from the
 * live or the saved connection. A separate text match recognises a refusal from the streamer's own
 * toast, for which clearPlayFeedbackForCdBlock() undoes the signs of a started play.
 */
#include "orvia_one/features/cd/guard/cd_play_guard.h"

#include "core/busy_controller.h"
#include "orvia_one/features/cd/guard/cd_play_block_presenter.h"
#include "usecases/player_use_cases.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr char NoticeKey[] = "cd_play_cancel_dlg_content";

// The streamer's own toasts that say nothing else can be done while a CD plays, in the
// languages it speaks.
const QStringList &streamerPhrasings()
{
    static const QStringList phrasings = [] {
        QStringList list{u"다른작업"_s, u"다른작업을할수없습니다"_s, u"nootheroperations"_s,
            u"cannotbeperformedwhileplayingacd"_s, u"währenddercd-wiedergabe"_s,
            u"pendantlalecturecd"_s, u"durante riproduzionedi cd"_s,
            u"mientras se reproduce un cd"_s, u"terwijl een cd wordt afgespeeld"_s,
            u"во время воспроизведения cd"_s, u"cd播放期间"_s, u"cdplay中"_s};
        // squeezed() takes all white space out of a toast, so a phrase that kept its spaces could
        // never match. Case is not changed here, so new phrases have to be written in lower case.
        for (QString &phrase : list)
            phrase.remove(u' ');
        return list;
    }();
    return phrasings;
}

QString squeezed(const QString &text)
{
    static const QRegularExpression whiteSpace(u"\\s+"_s);
    // Works on a copy, as remove() changes the string in place. "While a CD plays" becomes
    // "whileacdplays".
    return QString(text).remove(whiteSpace).toLower();
}

bool isCdPlayType(const QString &type)
{
    const QString upper = type.trimmed().toUpper();
    // The whole word has to match after trimming: " cd_play " counts, a longer type that merely
    // contains "CD" does not.
    return upper == u"CD"_s || upper == u"CD_PLAY"_s || upper == u"CDPLAY"_s;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

CdPlayGuard::CdPlayGuard(Inputs inputs) : m_inputs(std::move(inputs))
{ }

bool CdPlayGuard::isCdCurrentlyPlaying() const
{
    // Only a yes from the player settles it. When it names another source, the interceptor is
    // still asked, so either one is enough to block.
    if (m_inputs.player && m_inputs.player->state().playback.isCd())
        return true;
    return m_inputs.interceptor && isCdPlayType(m_inputs.interceptor->currentSourceType());
}

bool CdPlayGuard::presentCdPlayBlockIfNeeded() const
{
    if (!isCdCurrentlyPlaying())
        return false;
    if (m_inputs.presenter)
        m_inputs.presenter->present();
    // True even without a presenter: the block does not depend on the notice being shown.
    return true;
}

DeviceConnection CdPlayGuard::resolveConnection() const
{
    if (m_inputs.liveConnection) {
        DeviceConnection live = m_inputs.liveConnection();
        // A live connection that is not connected is passed over for the saved one.
        if (live.isConnected())
            return live;
    }
    return m_inputs.savedConnection ? m_inputs.savedConnection() : DeviceConnection();
}

QStringList CdPlayGuard::stopCandidates(const DeviceConnection &connection)
{
    QStringList candidates;
    const auto take = [&candidates](const QString &base) {
        const QString trimmed = base.trimmed();
        // Compared after trimming, so an https base below that repeats the control base is not
        // tried a second time. The order of the take() calls is the order of the attempts.
        if (!trimmed.isEmpty() && !candidates.contains(trimmed))
            candidates.append(trimmed);
    };
    take(connection.controlApiBase().value_or(QString()));
    take(connection.playApiBase().value_or(QString()));
    const QString ip = connection.ip.value_or(QString()).trimmed();
    if (!ip.isEmpty()) {
        take(u"https://"_s + ip + u":9283"_s);
        take(u"http://"_s + ip + u":9283"_s);
    }
    return candidates;
}

QCoro::Task<> CdPlayGuard::stopCdPlayback() const
{
    // Without a drive the coroutine ends before any address is worked out.
    if (!m_inputs.drive)
        co_return;
    // Copies: the guard lives as long as the app, but nothing here needs it across a wait.
    const CdDrive drive = *m_inputs.drive;
    PlayerUseCases *interceptor = m_inputs.interceptor;
    AbstractPlayerBloc *player = m_inputs.player;
    const QStringList candidates = stopCandidates(resolveConnection());
    for (const QString &base : candidates) {
        bool stopped = true;
        try {
            QCoro::Task<> stopping = drive.stop(base);
            co_await std::move(stopping);
        } catch (const std::exception &) {
            // A failed stop rules out this base only, and the loop goes on to the next.
            stopped = false;
        }
        if (!stopped)
            continue;
        // isCdCurrentlyPlaying() also asks the interceptor, so the remembered type is cleared
        // before the player is told to poll.
        if (interceptor)
            interceptor->clearCdPlayTypeHint();
        if (player)
            player->add(PlayerTickEvent{});
        // The first success ends the loop, so the remaining bases get no stop request.
        co_return;
    }
}

// The orvia:: qualifier is needed to reach the free function, which this member of the same name
// hides.
bool CdPlayGuard::isCdPlayBlockMessage(const QString &text) const
{
    const QString notice = qtTrId(NoticeKey);
    // Without a translation the lookup answers its key, which is no notice text.
    return orvia::isCdPlayBlockMessage(
        text, notice == QLatin1String(NoticeKey) ? QString() : notice);
}

void CdPlayGuard::clearPlayFeedbackForCdBlock() const
{
    if (m_inputs.busy)
        m_inputs.busy->reset();
    if (m_inputs.player)
        m_inputs.player->add(PlayerClearOptimisticPlayEvent{});
    // Does nothing when the notice is already up, so several refusals in a row show it once.
    if (m_inputs.presenter)
        m_inputs.presenter->present();
}

bool isCdPlayBlockMessage(const QString &text, const QString &noticeText)
{
    if (text.trimmed().isEmpty())
        return false;
    const QString message = squeezed(text);
    // Some phrasings are general, such as "nootheroperations", and count only in a toast that also
    // names a CD.
    if (!message.contains(u"cd"_s))
        return false;
    const QString notice = squeezed(noticeText);
    // The match runs both ways, as the toast may hold the whole notice or just a part of it. The
    // empty test matters: each string contains the empty one, so a missing notice would match
    // every toast that names a CD.
    if (!notice.isEmpty() && (message.contains(notice) || notice.contains(message)))
        return true;
    for (const QString &phrase : streamerPhrasings()) {
        if (message.contains(phrase))
            return true;
    }
    return false;
}

} // namespace orvia
