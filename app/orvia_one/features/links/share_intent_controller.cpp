/*
 * Filters incoming links and passes the accepted ones to a callback. start() first runs the link
 * the program was opened with through handleRaw(), then connects the source's signal so that later
 * links take the same path. handleRaw() drops redirects, asks alreadyProcessed(), records the link
 * with markProcessed() and then calls the callback. These are coroutines that can resume after the
 * controller is gone, so the lifetime guard is tested after a wait before members are touched
 * again.
 */
#include "orvia_one/features/links/share_intent_controller.h"

#include "core/clamped_number.h"
#include "core/clock.h"
#include "core/detach.h"
#include "core/json.h"
#include "core/logging.h"
#include "core/orvia_preferences.h"
#include "orvia_one/features/links/deep_link_source.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString LastProcessedKey = u"share.lastProcessed"_s;
// The limit itself is outside the window: a link recorded at 10000 is dropped at 10799 and
// accepted at 10800.
constexpr qint64 DuplicateWindowMs = 800;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ShareIntentController::ShareIntentController(
    DeepLinkSource *deepLinks, OrviaPreferences &preferences, Clock &clock)
    : m_deepLinks(deepLinks), m_preferences(preferences), m_clock(clock)
{ }

ShareIntentController::~ShareIntentController()
{
    dispose();
}

bool ShareIntentController::isSharePluginRedirect(const QString &raw)
{
    const QString lower = raw.toLower();
    static const QRegularExpression pattern(
        u"^sharemedia-[^:]+:share"_s, QRegularExpression::CaseInsensitiveOption);
    return lower.startsWith(u"sharemedia-"_s) || lower.contains(u"://sharemedia-"_s)
        || lower == u"sharemedia"_s || pattern.match(raw).hasMatch();
}

QCoro::Task<> ShareIntentController::start(OnRaw onRaw)
{
    if (m_started)
        co_return;
    // Set before the first wait, so a second call made while the start link is still being fetched
    // returns at once.
    m_started = true;
    const Lifetime::Guard alive = m_lifetime.guard();
    QPointer<DeepLinkSource> source = m_deepLinks;
    if (!source)
        co_return;
    QCoro::Task<std::optional<QString>> asking = source->initialLink();
    const std::optional<QString> initial = co_await std::move(asking);
    // The guard comes first because m_started is a member. A dispose() during the wait clears
    // m_started, and no connection is made afterwards.
    if (!alive || !m_started)
        co_return;
    if (initial) {
        try {
            QCoro::Task<> handling = handleRaw(*initial, onRaw);
            co_await std::move(handling);
        } catch (...) {
            // The link the app was started with failed; the links that follow still count.
            logCaught(u"share.initialLink"_s, std::current_exception());
        }
        if (!alive || !m_started)
            co_return;
    }
    if (source) {
        // The source is the context object, so the connection ends with it. The lambda holds a
        // bare `this`, which is why dispose() must disconnect before the controller goes away.
        m_linkSubscription = QObject::connect(source, &DeepLinkSource::linkReceived, source,
            [this, onRaw](const QString &link) { detach(handleRaw(link, onRaw), "share.link"); });
    }
}

void ShareIntentController::dispose()
{
    QObject::disconnect(m_linkSubscription);
    m_linkSubscription = {};
    // Lets start() run again, and stops a start() that is still waiting at its next check.
    m_started = false;
}

QCoro::Task<> ShareIntentController::handleRaw(QString raw, OnRaw onRaw)
{
    if (raw.isEmpty())
        co_return;
    if (isSharePluginRedirect(raw)) {
        Logging::d(LogArea::Share, u"[share] skip plugin redirect"_s);
        co_return;
    }
    const Lifetime::Guard alive = m_lifetime.guard();
    QCoro::Task<bool> checking = alreadyProcessed(raw);
    if (co_await std::move(checking))
        co_return;
    if (!alive)
        co_return;
    // Recorded before the callback runs, so a second copy that arrives during slow handling is
    // already recognised, and a link whose handling fails still counts as seen.
    QCoro::Task<> marking = markProcessed(raw);
    co_await std::move(marking);
    if (!alive)
        co_return;
    Logging::d(LogArea::Share, u"[share] deep link received"_s);
    QCoro::Task<> handing = onRaw(raw);
    co_await std::move(handing);
}

QCoro::Task<bool> ShareIntentController::alreadyProcessed(QString raw)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    try {
        co_await m_preferences.init();
    } catch (...) {
        // Without readable preferences the link counts as new: handling it twice is preferred to
        // losing it.
        co_return false;
    }
    if (!alive)
        co_return false;
    const std::optional<QString> stored = m_preferences.getString(LastProcessedKey);
    if (!stored || stored->isEmpty())
        co_return false;
    // A record that does not parse, or lacks a string "raw" or an integer "at", is treated like no
    // record.
    const std::optional<Json> last = parseJson(stored->toUtf8());
    if (!last || !last->is_object() || !last->contains("raw") || !last->contains("at")
        || !(*last)["raw"].is_string() || !(*last)["at"].is_number_integer())
        co_return false;
    const QString lastRaw = QString::fromStdString((*last)["raw"].get<std::string>());
    const qint64 at = clampedInteger((*last)["at"]);
    // One record is kept, so the links A, B, A in quick succession are all accepted, while A, A
    // gives one.
    co_return lastRaw == raw &&m_clock.nowMSecsSinceEpoch() - at < DuplicateWindowMs;
}

QCoro::Task<> ShareIntentController::markProcessed(QString raw)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    try {
        co_await m_preferences.init();
    } catch (...) {
        // The link is still handed on when nothing could be stored; handleRaw() does not learn of
        // it.
        co_return;
    }
    if (!alive)
        co_return;
    Json record = Json::object();
    record["raw"] = raw.toStdString();
    record["at"] = m_clock.nowMSecsSinceEpoch();
    QString text = QString::fromStdString(record.dump());
    QString key = LastProcessedKey;
    QCoro::Task<bool> writing = m_preferences.setString(std::move(key), std::move(text));
    co_await std::move(writing);
}

} // namespace orvia
