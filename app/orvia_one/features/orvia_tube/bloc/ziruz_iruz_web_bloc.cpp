/*
 * Turns page loads, messages from the web page and session changes into new states, which carry
 * numbered effects such as a script to run, a reload, a page to open or tracks to queue. Handlers
 * either emit at once or add a further event, so user info takes one path, onReplyUserInfo(),
 * whoever asks for it. The URL, time and two flags kept in the state hold back repeated sends on
 * that path: a send raises both flags, the script's completion lowers one and the finished page
 * the other. Clicks on tracks and playlists go through play() and then report a history back to
 * the page.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_bloc.h"

#include "core/clamped_number.h"
#include "core/clock.h"
#include "core/lenient_json.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_contract.h"
#include "orvia_one/shared/content/content_nav.h"
#include "sources/content_repository.h"
#include "sources/tube_member_content.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using State = ZiruzIruzWebState;

bool isExactlyTrue(const Json &object, std::string_view key)
{
    // The type is checked before get<bool>(), which throws on other types. An absent member, 1 or
    // the text "true" all count as false.
    const Json *value = presentMember(object, key);
    return value && value->is_boolean() && value->get<bool>();
}

// "position" as an integer; -1 when absent or unreadable.
int positionOf(const Json &payload)
{
    // The -1 has a meaning of its own: play() then queues the whole list, and moreClick() takes
    // the click as one on the playlist itself.
    return narrowToInt(integerPartOrDecimalText(presentMember(payload, "position"))).value_or(-1);
}

// The payload of a click: its parsed data, or the message itself when the data is absent.
Json clickPayload(const Json &data, const Json &message)
{
    return data.is_null() ? ziruzIruzBridgePayload(message) : ziruzIruzBridgePayload(data);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ZiruzIruzWebBloc::ZiruzIruzWebBloc(Inputs inputs, QObject *parent)
    : Bloc(State{}, parent), m_in(std::move(inputs))
{
    // An event type gets its handler here, so a new event needs its own line as well as its
    // method.
    on<ZiruzIruzWebStarted>(&ZiruzIruzWebBloc::onStarted);
    on<ZiruzIruzWebPageStarted>(&ZiruzIruzWebBloc::onPageStarted);
    on<ZiruzIruzWebPageFinished>(&ZiruzIruzWebBloc::onPageFinished);
    on<ZiruzIruzWebLoadUrl>(&ZiruzIruzWebBloc::onLoadUrl);
    on<ZiruzIruzWebLocaleChanged>(&ZiruzIruzWebBloc::onLocaleChanged);
    on<ZiruzIruzWebBridgeMessage>(&ZiruzIruzWebBloc::onBridgeMessage);
    on<ZiruzIruzWebPullRefresh>(&ZiruzIruzWebBloc::onPullRefresh);
    on<ZiruzIruzWebReplyUserInfo>(&ZiruzIruzWebBloc::onReplyUserInfo);
    on<ZiruzIruzWebUserInfoJsComplete>(&ZiruzIruzWebBloc::onUserInfoJsComplete);
    on<ZiruzIruzWebSessionSync>(&ZiruzIruzWebBloc::onSessionSync);
    on<ZiruzIruzWebBackInterceptSync>(&ZiruzIruzWebBloc::onBackInterceptSync);
    on<ZiruzIruzWebBackRequested>(&ZiruzIruzWebBloc::onBackRequested);
}

ZiruzIruzWebBloc::~ZiruzIruzWebBloc() = default;

void ZiruzIruzWebBloc::emitEffect(State next, ZiruzIruzWebEffect effect, Emitter &emitter) const
{
    // States that bring no new effect are copies that still hold the last one under its old
    // number. Only a changed effectSeq marks an effect to carry out, and two equal effects in a
    // row still differ by it.
    next.effect = std::move(effect);
    next.effectSeq = state().effectSeq + 1;
    emitter(std::move(next));
}

Json ZiruzIruzWebBloc::userInfoOf(const ZiruzIruzWebSession &session) const
{
    // Starting from an array makes a member without genres send [] rather than null.
    Json genres = Json::array();
    for (const qint64 id : session.genreIds)
        genres.push_back(id);
    Json info = Json::object();
    info["type"] = "userInfo";
    info["tokenValue"] = session.accessToken.value_or(QString());
    info["appTypeValue"] = "pc";
    info["languageValue"] = session.languageValue;
    info["userIdValue"] = session.orviaId;
    info["isDev"] = m_in.isDev;
    info["deviceIpValue"] = session.deviceIp;
    info["rcmnCate"] = std::move(genres);
    return info;
}

// The effect is taken by value, so its entries live in the coroutine's frame until the send has
// finished.
QCoro::Task<> ZiruzIruzWebBloc::handlePlayQueueEffect(ZiruzIruzWebPlayQueueEffect effect)
{
    if (!m_in.tube)
        co_return;
    QCoro::Task<ResultValue<bool>> sending = m_in.tube->requestSetQueue(
        effect.controlBase, effect.playType, effect.deviceToken, effect.entries, effect.shuffle);
    co_await std::move(sending);
}

void ZiruzIruzWebBloc::onStarted(ZiruzIruzWebStarted event, Emitter emitter)
{
    State next = state();
    next.initialUrl = event.url;
    next.currentUrl = event.url;
    // Forgetting the last send lets the first finished page ask for user info again, even when its
    // URL is the one served before.
    next.lastUserInfoUrl.clear();
    next.userInfoInFlight = false;
    next.userInfoReloadPending = false;
    next.lastUserInfoAt.reset();
    emitter(std::move(next));
}

void ZiruzIruzWebBloc::onPageStarted(ZiruzIruzWebPageStarted event, Emitter emitter)
{
    State next = state();
    next.currentUrl = event.url;
    // Only the load that follows a user info send brings the loading mark back; other navigations
    // leave it as it was.
    if (next.userInfoReloadPending)
        next.loading = true;
    emitter(std::move(next));
}

void ZiruzIruzWebBloc::onPageFinished(ZiruzIruzWebPageFinished event, Emitter emitter)
{
    State next = state();
    next.currentUrl = event.url;
    next.loading = false;
    next.firstLoad = false;
    next.refreshing = false;
    next.pullDistance = 0;
    next.userInfoReloadPending = false;
    // The state must go out before the reply is added: onReplyUserInfo() reads currentUrl and
    // gives up while userInfoReloadPending is set. The reply is not forced, which ends the cycle.
    // Page A finishes and gets the user info, A loads again and finishes, and this time its key
    // equals lastUserInfoUrl, so nothing is sent.
    emitter(std::move(next));
    add(ZiruzIruzWebReplyUserInfo{.session = std::move(event.session), .force = false});
}

void ZiruzIruzWebBloc::onLoadUrl(ZiruzIruzWebLoadUrl event, Emitter emitter)
{
    // Without a listMode callback the URL is built for the mode that is not the list.
    const bool listMode = m_in.listMode && m_in.listMode();
    const QString target = ziruzIruzUrlWithViewType(
        ziruzIruzUrlWithLangCd(event.url, event.session.langCd), listMode);
    State next = state();
    next.currentUrl = target;
    emitEffect(std::move(next), ZiruzIruzWebLoadUrlEffect{target}, emitter);
}

void ZiruzIruzWebBloc::onLocaleChanged(ZiruzIruzWebLocaleChanged event, Emitter)
{
    // A new language leads back to the initial page, not the current one. The old language code is
    // stripped first, and onLoadUrl() puts in the one from the session.
    add(ZiruzIruzWebLoadUrl{ziruzIruzStripLangCd(state().initialUrl), std::move(event.session)});
}

void ZiruzIruzWebBloc::onPullRefresh(ZiruzIruzWebPullRefresh, Emitter emitter)
{
    // A second pull is ignored until onPageFinished() lowers the flag.
    if (state().refreshing)
        return;
    State next = state();
    next.refreshing = true;
    next.pullDistance = 80;
    // With the last send forgotten and both flags down, the reloaded page gets the user info anew
    // although its URL is the same.
    next.lastUserInfoUrl.clear();
    next.userInfoInFlight = false;
    next.userInfoReloadPending = false;
    next.lastUserInfoAt.reset();
    emitEffect(std::move(next), ZiruzIruzWebReloadEffect{}, emitter);
}

void ZiruzIruzWebBloc::onReplyUserInfo(ZiruzIruzWebReplyUserInfo event, Emitter emitter)
{
    // Sends the member's data to the current page unless a send is still under way, its reload is
    // awaited, or this page has had it. A forced request passes the last of these checks, but for
    // the same page only once ForcedResendGapMs has gone by since the last send.
    const State &now = state();
    if (now.userInfoInFlight)
        return;
    const QString key = ziruzIruzUserInfoUrlKey(now.currentUrl);
    const QDateTime at = m_in.clock ? m_in.clock->now() : QDateTime::currentDateTimeUtc();
    if (now.userInfoReloadPending)
        return;
    if (!event.force && now.lastUserInfoUrl == key)
        return;
    if (event.force && now.lastUserInfoUrl == key && now.lastUserInfoAt
        && now.lastUserInfoAt->msecsTo(at) < ForcedResendGapMs)
        return;
    // A page of another site (a link the web app opened) never learns the member's token.
    if (!event.session.hasToken() || !isZiruzIruzWebOrigin(m_in.webBase, now.currentUrl)) {
        // Nothing is recorded as sent here, so the same page can still get the user info once a
        // token is there. The loading marks are lowered because no reload will follow.
        State next = now;
        next.loading = false;
        next.firstLoad = false;
        emitter(std::move(next));
        return;
    }
    State next = now;
    // Both flags and the key are set in the same state that carries the script, so a request
    // handled after it finds the send already noted.
    next.userInfoInFlight = true;
    next.userInfoReloadPending = true;
    next.lastUserInfoUrl = key;
    next.lastUserInfoAt = at;
    emitEffect(std::move(next),
        ZiruzIruzWebRunJsEffect{ziruzIruzDispatchScript(userInfoOf(event.session))}, emitter);
}

void ZiruzIruzWebBloc::onUserInfoJsComplete(ZiruzIruzWebUserInfoJsComplete, Emitter emitter)
{
    if (!state().userInfoInFlight)
        return;
    State next = state();
    // Only the script is done at this point. userInfoReloadPending stays up until the page
    // finishes, and further replies are held back until then.
    next.userInfoInFlight = false;
    emitter(std::move(next));
}

void ZiruzIruzWebBloc::onSessionSync(ZiruzIruzWebSessionSync event, Emitter emitter)
{
    const ZiruzIruzWebSession &session = event.session;
    const State &now = state();
    if (!session.hasToken()) {
        // The logout script runs only on the step from signed in to signed out. Later syncs
        // without a token find an empty prevAccessToken and just emit the state.
        const bool knewMember = now.prevAccessToken && !now.prevAccessToken->isEmpty();
        State next = now;
        next.prevAccessToken = QString();
        next.prevOrviaId = QString();
        next.lastUserInfoUrl.clear();
        next.userInfoInFlight = false;
        next.userInfoReloadPending = false;
        if (knewMember && isZiruzIruzWebOrigin(m_in.webBase, now.currentUrl))
            emitEffect(std::move(next), ZiruzIruzWebRunJsEffect{ziruzIruzLogoutScript()}, emitter);
        else
            emitter(std::move(next));
        return;
    }
    // Without a device address nothing is remembered, so an account change that arrives with it is
    // still noticed by the next sync that has one.
    if (session.deviceIp.isEmpty())
        return;
    const bool accountChanged = session.accessToken != now.prevAccessToken
        || std::optional<QString>(session.orviaId) != now.prevOrviaId;
    const bool deviceChanged = std::optional<QString>(session.deviceIp) != now.prevDeviceIp;
    // Signing out leaves both values empty, so the next sign-in counts as a first sync too: it is
    // recorded without a reload or a forced reply.
    const bool firstSync = now.prevAccessToken.value_or(QString()).isEmpty()
        && now.prevOrviaId.value_or(QString()).isEmpty();
    State next = now;
    next.prevDeviceIp = session.deviceIp;
    next.prevAccessToken = session.accessToken;
    next.prevOrviaId = session.orviaId;
    // Going straight from one account to another reloads the page. The cleared key lets the reply
    // after that load through, now with the new session.
    if (!firstSync && accountChanged) {
        next.lastUserInfoUrl.clear();
        next.userInfoReloadPending = false;
        emitEffect(std::move(next), ZiruzIruzWebReloadEffect{}, emitter);
        return;
    }
    // The account is the same but the address is new, so the page is told without a reload.
    // Clearing the key first also takes the request past the ForcedResendGapMs check, which
    // applies to an equal key only.
    if (!firstSync && deviceChanged) {
        next.lastUserInfoUrl.clear();
        emitter(std::move(next));
        add(ZiruzIruzWebReplyUserInfo{.session = session, .force = true});
        return;
    }
    emitter(std::move(next));
}

void ZiruzIruzWebBloc::onBackInterceptSync(ZiruzIruzWebBackInterceptSync event, Emitter emitter)
{
    // Back is caught while either the web view or the router has somewhere to go back to.
    const bool intercept = event.webCanGoBack || event.session.routerCanPop;
    if (intercept == state().interceptBack)
        return;
    State next = state();
    next.interceptBack = intercept;
    emitter(std::move(next));
}

void ZiruzIruzWebBloc::onBackRequested(ZiruzIruzWebBackRequested, Emitter emitter)
{
    emitEffect(state(), ZiruzIruzWebGoBackWebViewEffect{}, emitter);
}

void ZiruzIruzWebBloc::onBridgeMessage(ZiruzIruzWebBridgeMessage event, Emitter emitter)
{
    const Json &message = event.message;
    // A message that is no use without its type is dropped here, and a type that matches none of
    // the branches below does nothing.
    const Json *typeValue = presentMember(message, "type");
    if (!typeValue || !typeValue->is_string())
        return;
    const QString type = fromStd(typeValue->get<std::string>());
    const Json rawData = hasMember(message, "data") ? message.at("data") : Json();
    const Json data = ziruzIruzParseBridgeData(rawData);
    const Json payload = ziruzIruzBridgePayload(data);
    const ZiruzIruzWebSession &session = event.session;

    if (type == u"GetOrviaUserInfo") {
        // The page asks for itself, so the request is forced; otherwise a page already served
        // would get no answer.
        add(ZiruzIruzWebReplyUserInfo{.session = session, .force = true});
    } else if (type == u"scrollInfo") {
        const bool atTop = isExactlyTrue(payload, "isAtTop");
        if (atTop != state().isAtTop) {
            State next = state();
            next.isAtTop = atTop;
            emitter(std::move(next));
        }
    } else if (type == u"PullProgress") {
        // Progress that arrives during a refresh must not overwrite the distance set by
        // onPullRefresh().
        if (state().refreshing)
            return;
        State next = state();
        next.pullDistance = data.is_number() ? data.get<double>() : 0.0;
        emitter(std::move(next));
    } else if (type == u"PullRefresh") {
        add(ZiruzIruzWebPullRefresh{});
    } else if (type == u"GoChannel") {
        // The channel id is looked for in the unparsed data and the whole message; without one no
        // page opens.
        if (const std::optional<QString> id = ziruzIruzReadChannelId(rawData, message))
            emitEffect(state(), ZiruzIruzWebNavigateChannelEffect{*id}, emitter);
    } else if (type == u"NewPageUrl") {
        newPage(data, emitter);
    } else if (type == u"Close" || type == u"UpdatePage") {
        add(ZiruzIruzWebBackRequested{.session = session});
    } else if (type == u"ZiruzIruzTotalHomeTrackClick"
        || type == u"ZiruzIruzTotalHomeTracksClick") {
        trackClick(data, message, session, emitter);
    } else if (type == u"ZiruzIruzTotalHomePlaylistClick") {
        playlistClick(data, message, session, emitter);
    } else if (type == u"ZiruzIruzTotalHomeMoreClick"
        || type == u"ZiruzIruzTotalHomePlaylistTrackMoreClick"
        || type == u"ZiruzIruzTotalHomePlaylistMoreClick") {
        moreClick(data, message, emitter);
    } else if (type == u"UserDetailPage" || type == u"ZiruzIruzTotalHomeUserDetailPage") {
        userPage(data, message, session, emitter);
    } else if (type == u"ZiruzIruzTotalHomeGotoMyPlaylist") {
        emitEffect(state(), ZiruzIruzWebOpenMyPlaylistsEffect{}, emitter);
    } else if (type == u"PlaylistViewTypeChanged") {
        const std::optional<bool> mode = ziruzIruzReadPlaylistViewType(data, message);
        if (mode && m_in.onViewType)
            m_in.onViewType(*mode);
    }
}

void ZiruzIruzWebBloc::newPage(const Json &data, Emitter &emitter)
{
    const Json payload = ziruzIruzBridgePayload(data);
    QString url;
    std::optional<QString> title;
    bool fullPage = false;
    // The data may be an object with url, title and fullpage, or just the URL as text, which opens
    // with no title and not as a full page.
    if (!payload.empty()) {
        url = memberText(payload, "url");
        title = presentMemberText(payload, "title");
        fullPage = isExactlyTrue(payload, "fullpage");
    } else if (data.is_string()) {
        url = fromStd(data.get<std::string>());
    }
    if (url.isEmpty())
        return;
    emitEffect(state(),
        ZiruzIruzWebNavigateWebEffect{ziruzIruzResolveUrl(m_in.webBase, url), title, fullPage},
        emitter);
}

void ZiruzIruzWebBloc::play(const QList<Json> &tracks, int position, bool shuffle,
    const ZiruzIruzWebSession &session, Emitter &emitter)
{
    if (tracks.isEmpty())
        return;
    const QString base = session.controlBase.value_or(QString());
    if (base.isEmpty()) {
        emitEffect(state(), ZiruzIruzWebShowToastEffect{}, emitter);
        return;
    }
    // A position inside the list queues that track alone, any other the whole list. Of five
    // tracks, position 2 queues only the third, while -1 or 5 queues all five.
    const QList<Json> chosen
        = position >= 0 && position < tracks.size() ? QList<Json>{tracks.at(position)} : tracks;
    QList<Json> entries;
    for (const Json &track : chosen) {
        Json entry = ZiruzIruzDto::queueItem(track);
        // Tracks that give no queue item are left out, and if none remains no effect is sent.
        if (!entry.is_null())
            entries.append(std::move(entry));
    }
    if (entries.isEmpty())
        return;
    emitEffect(state(),
        ZiruzIruzWebPlayQueueEffect{.controlBase = base,
            .entries = entries,
            .shuffle = shuffle ? 1 : 0,
            .playType = PlayType,
            .deviceToken = session.deviceToken},
        emitter);
}

void ZiruzIruzWebBloc::trackClick(
    const Json &data, const Json &message, const ZiruzIruzWebSession &session, Emitter &emitter)
{
    const Json payload = clickPayload(data, message);
    // When no payload can be read, the track list is taken from the data itself, or from the
    // message if there is no data.
    const QList<Json> tracks
        = ziruzIruzTrackList(payload.empty() ? (data.is_null() ? message : data) : payload);
    const int position = positionOf(payload);
    play(tracks, position, isExactlyTrue(payload, "isShufflePlay"), session, emitter);

    // The history the page keeps of what was played from it.
    QStringList ids;
    if (const Json *list = presentMember(payload, "tracks"); list && list->is_array()) {
        for (const Json &element : *list) {
            if (!element.is_object())
                continue;
            const Json *chosen = &element;
            const Json *inner = presentMember(element, "pArr");
            const std::optional<qint64> at
                = integerPartOrDecimalText(presentMember(element, "position"));
            // An element can hold its own list with a position in it: with position 1 and a pArr
            // of a and b, the id of b is noted. If the position is missing or outside pArr, the
            // element's own id is used. The range check also keeps the cast to size_t from
            // wrapping.
            if (inner && inner->is_array() && at && *at >= 0 && *at < qint64(inner->size())) {
                chosen = &inner->at(size_t(*at));
                if (!chosen->is_object())
                    continue;
            }
            const QString id = memberText(*chosen, "id");
            if (!id.isEmpty())
                ids.append(id);
        }
    }
    Json item;
    if (!ids.isEmpty()) {
        item = Json::array();
        for (const QString &id : std::as_const(ids))
            item.push_back(id);
    } else if (!tracks.isEmpty()) {
        // With no ids from "tracks", the item is a single id as text instead of an array: that of
        // the track at the position, or else of the first.
        const Json &track
            = position >= 0 && position < tracks.size() ? tracks.at(position) : tracks.constFirst();
        const QString id = memberText(track, "id");
        if (!id.isEmpty())
            item = id;
    }
    if (item.is_null())
        return;
    Json object = Json::object();
    object["type"] = "trackHist";
    object["item"] = std::move(item);
    emitEffect(state(), ZiruzIruzWebPostWebMessageEffect{std::move(object)}, emitter);
}

void ZiruzIruzWebBloc::playlistClick(
    const Json &data, const Json &message, const ZiruzIruzWebSession &session, Emitter &emitter)
{
    const Json payload = clickPayload(data, message);
    // The pointer leads into payload, which therefore has to stay alive and unchanged to the end
    // of the method.
    const Json *playlist = presentObjectMember(payload, "playlist");
    if (!playlist)
        return;
    const Json tracksValue = hasMember(*playlist, "tracks") ? playlist->at("tracks") : Json();
    const QList<Json> tracks = ziruzIruzTrackList(tracksValue);
    const bool shuffle
        = isExactlyTrue(payload, "isShufflePlay") || isExactlyTrue(*playlist, "isShufflePlay");
    // The -1 queues the whole playlist. The history below is posted whatever came of it, with a
    // null item when the playlist has no clientKey.
    play(tracks, -1, shuffle, session, emitter);
    Json object = Json::object();
    object["type"] = "playlistHist";
    object["item"] = hasMember(*playlist, "clientKey") ? playlist->at("clientKey") : Json();
    emitEffect(state(), ZiruzIruzWebPostWebMessageEffect{std::move(object)}, emitter);
}

void ZiruzIruzWebBloc::moreClick(const Json &data, const Json &message, Emitter &emitter)
{
    const Json payload = clickPayload(data, message);
    if (payload.empty())
        return;
    const int position = positionOf(payload);
    const Json *playlist = presentObjectMember(payload, "playlist");
    // The sheet is for the playlist as a whole only if no track position came with it. Its tracks
    // then come first as the source; for a single track pArr goes before them, so position 2 with
    // both present is read against pArr. The payload itself is the last resort.
    const bool playlistFlag = position < 0 && playlist;
    Json source;
    if (playlistFlag && hasMember(*playlist, "tracks"))
        source = playlist->at("tracks");
    else if (hasMember(payload, "pArr"))
        source = payload.at("pArr");
    else if (playlist && hasMember(*playlist, "tracks"))
        source = playlist->at("tracks");
    else
        source = payload;
    emitEffect(state(),
        ZiruzIruzWebShowMoreSheetEffect{.playlistFlag = playlistFlag,
            .tracks = ziruzIruzTrackList(source),
            .playlist = playlist ? std::optional<Json>(*playlist) : std::nullopt,
            .position = position,
            .x = ziruzIruzWebClickCoord(payload, "x"),
            .y = ziruzIruzWebClickCoord(payload, "y")},
        emitter);
}

void ZiruzIruzWebBloc::userPage(
    const Json &data, const Json &message, const ZiruzIruzWebSession &session, Emitter &emitter)
{
    const Json payload = clickPayload(data, message);
    // "item" is tried before "userId", and the id may be a number or text.
    const Json *id = firstPresentMember(payload, {"item", "userId"});
    std::optional<qint64> read;
    if (id && id->is_number())
        read = clampedInteger(*id);
    else if (id)
        read = parseIntegerText(valueText(id));
    // An unreadable id opens nothing, and neither does 51.
    if (!read || *read == 51)
        return;
    emitEffect(state(),
        ZiruzIruzWebNavigateWebEffect{ziruzIruzUserPageUrl(m_in.webBase, *read, session.langCd)},
        emitter);
}

} // namespace orvia

#include "moc_ziruz_iruz_web_bloc.cpp"
