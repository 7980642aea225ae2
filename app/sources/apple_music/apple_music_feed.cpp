// The feed tabs of the Apple Music source.
#include "sources/apple_music/apple_music_feed.h"

#include "core/clock.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/apple_music_dto.h"
#include "services/apple_music/apple_music_content_dio_service.h"
#include "services/http/http_response.h"
#include "sources/apple_music/apple_music_explore_constants.h"
#include "sources/apple_music/apple_music_json.h"
#include "sources/cloud/orvia_classic_sections.h"

#include <chrono>
#include <exception>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int RecommendationTries = 3;
constexpr std::chrono::milliseconds RetryPause{400};
constexpr int LibraryPreview = 25;
constexpr int SongsPreview = 5;

Json emptyAnswer()
{
    return Json{{"data", Json::array()}};
}

// Tried again: no answer at all, or a server error that may pass.
bool worthRetrying(const HttpFailure &failure)
{
    const std::optional<HttpResponse> &response = failure.response();
    if (!response || !response->statusCode)
        return true;
    const int status = *response->statusCode;
    return status == 500 || status == 502 || status == 503 || status == 504;
}

using apple_music_json::itemsOfData;

// The last failure of the reads of a tab that Apple Music did not answer.
struct Unanswered
{
    std::exception_ptr last;

    // Throws the last failure, if any: for a tab that has nothing else to show.
    void throwIfAny() const
    {
        if (last)
            std::rethrow_exception(last);
    }
};

// What `read` gives, or nothing when it fails (counted in `unanswered`).
template<typename T>
QCoro::Task<std::optional<T>> answerOf(QCoro::Task<T> read, Unanswered &unanswered, QString what)
{
    try {
        co_return co_await std::move(read);
    } catch (const OwnerGone &) {
        throw;
    } catch (const std::exception &error) {
        Logging::w(u"apple music "_s + what + u" fetch failed"_s, Logging::describe(error));
        unanswered.last = std::current_exception();
    }
    co_return std::nullopt;
}

ContentModule section(QString title, QList<ContentItem> items, QString path)
{
    ContentModule module;
    module.title = std::move(title);
    module.items = std::move(items);
    module.viewAll = ContentViewAll{.path = std::move(path), .type = {}};
    return module;
}

} // namespace ORVIA_UNIT
} // namespace

AppleMusicFeed::AppleMusicFeed(AppleMusicSourceContext &context) : m_ctx(context)
{ }

QCoro::Task<QList<ContentModule>> AppleMusicFeed::feed(AppleMusicFeedKind kind)
{
    switch (kind) {
    case AppleMusicFeedKind::home:
        co_return co_await homeModules();
    case AppleMusicFeedKind::explore:
        co_return co_await exploreModules();
    case AppleMusicFeedKind::my:
        co_return co_await myModules(false);
    case AppleMusicFeedKind::classics:
        break;
    }
    OrviaClassicSections *classics = m_ctx.classicSections();
    if (!classics)
        co_return QList<ContentModule>();
    co_return co_await classics->modules();
}

QCoro::Task<QList<ContentModule>> AppleMusicFeed::myCollectionModules()
{
    return myModules(true);
}

QCoro::Task<QList<ContentItem>> AppleMusicFeed::classicEntity(QString path)
{
    OrviaClassicSections *classics = m_ctx.classicSections();
    if (!classics)
        co_return QList<ContentItem>();
    co_return co_await classics->entity(std::move(path));
}

QCoro::Task<Json> AppleMusicFeed::recommendationsResponse()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    Clock &clock = m_ctx.in.clock;
    for (int attempt = 1; attempt <= RecommendationTries; ++attempt) {
        const AppleMusicUser user = m_ctx.requireUser();
        // A token the cloud did not give is a failed home, not an empty one.
        const QString developerToken = co_await m_ctx.devToken(TokenFetchFailure::fails);
        alive.check();
        if (developerToken.isEmpty())
            co_return emptyAnswer();
        bool retry = false;
        try {
            co_return co_await m_ctx.in.services.content.recommendations(
                developerToken, user.userToken);
        } catch (const HttpFailure &failure) {
            alive.check();
            retry = worthRetrying(failure);
            if (!retry || attempt == RecommendationTries)
                throw;
        }
        co_await clock.delay(RetryPause * attempt);
        alive.check();
    }
    co_return emptyAnswer();
}

QCoro::Task<QList<ContentModule>> AppleMusicFeed::homeModules()
{
    (void)m_ctx.requireUser();
    // A home Apple Music (or the cloud, for the developer token) did not answer fails, so that
    // it says so; one without a developer token yet is empty, and read again once the sign-in
    // settles.
    const Json answer = co_await recommendationsResponse();
    try {
        co_return AppleMusicDto::recommendationModules(answer);
    } catch (const std::exception &error) {
        Logging::w(u"apple music recommendations fetch failed"_s, Logging::describe(error));
    }
    co_return QList<ContentModule>();
}

QCoro::Task<QString> AppleMusicFeed::fetchUserName()
{
    const std::optional<AppleMusicUser> user = m_ctx.currentUser();
    if (!user || user->userToken.isEmpty())
        co_return QString();
    try {
        const Json answer = co_await recommendationsResponse();
        const Json *step = member(answer, "data");
        for (const char *key : {"#0", "relationships", "contents", "data", "#0", "attributes"}) {
            if (!step)
                break;
            if (key[0] == '#')
                step = step->is_array() && !step->empty() ? &step->front() : nullptr;
            else
                step = step->is_object() ? member(*step, key) : nullptr;
        }
        co_return step && step->is_object() ? memberText(*step, "curatorName") : QString();
    } catch (const std::exception &error) {
        Logging::w(u"apple music user name fetch failed"_s, Logging::describe(error));
    }
    co_return QString();
}

QCoro::Task<QList<ContentModule>> AppleMusicFeed::exploreModules()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    namespace explore = apple_music_explore;
    // A token the cloud did not give is a failed tab, not an empty one.
    const std::optional<AppleMusicAuthContext> auth
        = co_await m_ctx.authContext(TokenFetchFailure::fails);
    alive.check();
    if (!auth)
        co_return QList<ContentModule>();
    AppleMusicContentDioService &content = m_ctx.in.services.content;
    const QString genre = QString::fromLatin1(explore::ChartGenre);
    QList<ContentModule> modules;
    // Sent together, awaited together; a chart that fails is left out, and the tab fails when no
    // chart shows and one failed.
    Unanswered unanswered;
    const auto chart = [&](QString type) {
        return answerOf(content.charts(auth->developerToken, genre, explore::ChartLimit,
                            auth->storefront, type),
            unanswered, u"chart "_s + type);
    };
    const auto chartPlaylists = [&](const QStringList &ids) {
        return answerOf(content.playlistsByIds(ids.mid(0, explore::ChartPlaylistPreview),
                            auth->developerToken, auth->storefront),
            unanswered, u"chart playlists"_s);
    };
    std::vector<QCoro::Task<std::optional<Json>>> reads;
    reads.push_back(chart(u"songs"_s));
    reads.push_back(chartPlaylists(explore::cityChartPlaylistIds()));
    reads.push_back(chartPlaylists(explore::countryChartPlaylistIds()));
    reads.push_back(chart(u"albums"_s));
    reads.push_back(chart(u"playlists"_s));
    std::vector<Json> answers;
    for (QCoro::Task<std::optional<Json>> &read : reads) {
        answers.push_back((co_await std::move(read)).value_or(Json::object()));
        alive.check();
    }
    try {
        const Json &songsAnswer = answers[0];
        const Json &citiesAnswer = answers[1];
        const Json &countriesAnswer = answers[2];
        const Json &albumsAnswer = answers[3];
        const Json &playlistsAnswer = answers[4];

        ContentModule genres
            = section(u"apple_music_sec_genres"_s, explore::genreItems(), u"applemusicgenres/"_s);
        genres.layout = ContentModuleLayout::chips;
        genres.chipRows = 3;
        modules.append(std::move(genres));
        ContentModule topSongs = section(u"apple_music_sec_top_songs"_s,
            AppleMusicDto::chartTypeItems(songsAnswer, u"songs"_s),
            u"applemusicchart/songs/"_s + genre);
        topSongs.trackLimit = SongsPreview;
        ContentModule cityCharts = section(u"apple_music_sec_city_charts"_s,
            AppleMusicDto::items(citiesAnswer), u"applemusiccitychart/"_s);
        cityCharts.carouselLimit = explore::ChartPlaylistPreview;
        ContentModule countryCharts = section(u"apple_music_sec_country_charts"_s,
            AppleMusicDto::items(countriesAnswer), u"applemusiccountrychart/"_s);
        countryCharts.carouselLimit = explore::ChartPlaylistPreview;
        for (ContentModule &module : QList<ContentModule>{std::move(topSongs),
                 std::move(cityCharts), std::move(countryCharts),
                 section(u"apple_music_sec_top_albums"_s,
                     AppleMusicDto::chartTypeItems(albumsAnswer, u"albums"_s),
                     u"applemusicchart/albums/"_s + genre),
                 section(u"apple_music_sec_top_playlists"_s,
                     AppleMusicDto::chartTypeItems(playlistsAnswer, u"playlists"_s),
                     u"applemusicchart/playlists/"_s + genre)}) {
            if (!module.items.isEmpty())
                modules.append(std::move(module));
        }
    } catch (const std::exception &error) {
        alive.check();
        Logging::w(u"apple music explore fetch failed"_s, Logging::describe(error));
        modules.clear();
    }
    // The genres are the app's own: with no chart beside them, a failure is the tab's.
    if (modules.size() <= 1)
        unanswered.throwIfAny();
    co_return modules;
}

QCoro::Task<ContentModule> AppleMusicFeed::recentlyAddedSection(AppleMusicAuthContext auth)
{
    const Json answer = co_await m_ctx.in.services.content.libraryRecentlyAdded(
        auth.developerToken, auth.userToken);
    co_return ORVIA_UNIT::section(u"apple_music_sec_recently_added"_s,
        ORVIA_UNIT::itemsOfData(answer), u"applemusiclibrary/recently-added"_s);
}

QCoro::Task<ContentModule> AppleMusicFeed::librarySection(
    AppleMusicAuthContext auth, QString kind, QString title, std::optional<int> trackLimit)
{
    const Json answer = co_await m_ctx.in.services.content.libraryList(
        kind, auth.developerToken, trackLimit.value_or(ORVIA_UNIT::LibraryPreview), auth.userToken);
    QList<ContentItem> items = ORVIA_UNIT::itemsOfData(answer);
    apple_music_json::markLibraryPlaylists(kind, items);
    ContentModule module
        = ORVIA_UNIT::section(std::move(title), std::move(items), u"applemusiclibrary/"_s + kind);
    module.trackLimit = trackLimit;
    co_return module;
}

QCoro::Task<QList<ContentModule>> AppleMusicFeed::myModules(bool collectionOnly)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // A token the cloud did not give is a failed tab, not an empty one; the collection page
    // keeps its empty rows.
    const TokenFetchFailure onFailure
        = collectionOnly ? TokenFetchFailure::empty : TokenFetchFailure::fails;
    const std::optional<AppleMusicAuthContext> auth = co_await m_ctx.authContext(onFailure);
    alive.check();
    if (!auth)
        co_return QList<ContentModule>();
    // Loaded together; the rows keep their order whatever answers first. A row that fails is
    // left out; the tab fails when every one did, the collection page keeps what it has.
    using ORVIA_UNIT::answerOf;
    ORVIA_UNIT::Unanswered unanswered;
    const auto library = [&](QString kind, QString title, std::optional<int> trackLimit) {
        return answerOf(librarySection(*auth, kind, std::move(title), trackLimit), unanswered,
            u"library "_s + kind);
    };
    std::vector<QCoro::Task<std::optional<ContentModule>>> loads;
    if (!collectionOnly)
        loads.push_back(answerOf(recentlyAddedSection(*auth), unanswered, u"recently added"_s));
    loads.push_back(library(u"playlists"_s, u"apple_music_sec_my_playlists"_s, {}));
    loads.push_back(library(u"albums"_s, u"apple_music_sec_my_albums"_s, {}));
    loads.push_back(library(u"artists"_s, u"apple_music_sec_my_artists"_s, {}));
    loads.push_back(library(u"songs"_s, u"apple_music_sec_my_songs"_s, ORVIA_UNIT::SongsPreview));
    QList<ContentModule> modules;
    for (QCoro::Task<std::optional<ContentModule>> &load : loads) {
        std::optional<ContentModule> module = co_await std::move(load);
        alive.check();
        if (module)
            modules.append(std::move(*module));
    }
    if (!collectionOnly && modules.isEmpty())
        unanswered.throwIfAny();
    co_return modules;
}

} // namespace orvia
