#pragma once

#include "core/device_connection.h"
#include "core/lifetime.h"
#include "models/apple_music_user.h"
#include "sources/cloud/service_cloud_sections.h"
#include "sources/content_repository.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class AppleMusicContentDioService;
class AppleMusicAuthDioService;
class AppleMusicPlayDioService;
class BusyController;
class Clock;
class MusicRepository;
class NewpipeDioService;
class OrviaClassicDioService;
class OrviaClassicSections;
class OrviaLinkedSections;
class OrviaMemberDioService;
class OrviaPlaylistDioService;
class OrviaRecentDioService;
class OrviaShareDioService;

// What every Apple Music request of one operation carries.
// What a developer token the cloud failed to give comes to: "" (what a token not there yet reads
// as: the list comes out empty and is read again once the sign-in settles) or that failure (a
// tab says it could not load, with a Retry).
enum class TokenFetchFailure { empty, fails };

struct AppleMusicAuthContext
{
    QString developerToken;
    QString storefront;
    QString userToken;
};

// The session side's operations.
struct AppleMusicSourceHooks
{
    std::function<std::optional<AppleMusicUser>()> currentUser = {};
    std::function<DeviceConnection()> device = {};
    std::function<QCoro::Task<QString>()> ensureShazamToken = {};
    std::function<std::optional<QString>()> shazamDevToken = {};
    // Throws AppError("apple_music_login_required") or "apple_music_storefront_missing".
    std::function<QCoro::Task<>(QString base)> ensureDeviceSession = {};
    // The signed-in Orvia account's access token.
    std::function<std::optional<QString>()> memberToken = {};
};

struct AppleMusicSourceServices
{
    AppleMusicContentDioService &content;
    AppleMusicAuthDioService &auth;
    AppleMusicPlayDioService &play;
    OrviaPlaylistDioService &playlist;
};

// What the maker's cloud rows and the classical tab are read with.
struct AppleMusicSectionServices
{
    OrviaRecentDioService &recent;
    OrviaMemberDioService &member;
    OrviaClassicDioService &classic;
    MusicRepository &music;
};

// The tracks of a single-track entry of the maker's feeds, with their count.
using AppleMusicFeedTracks
    = std::function<QCoro::Task<ContentPage>(ContentItem entry, QString token)>;

struct AppleMusicSourceInputs
{
    BusyController &busy;
    AppleMusicSourceHooks hooks;
    AppleMusicSourceServices services;
    AppleMusicFeedTracks feedTracks = {};
    std::optional<AppleMusicSectionServices> sections = {};
    // The pauses between tries and the cloud rows' months.
    Clock &clock;
    NewpipeDioService *newpipe = nullptr;
    OrviaShareDioService *share = nullptr;
};

// One page of a view gathered from several requests, and whether more follow.
struct AppleMusicPagerResult
{
    QList<ContentItem> items;
    bool more = false;
};

// The tracks of one page of a list (a flat answer, or one container resource with its
// tracks), its next link and its total.
struct AppleMusicTracksPage
{
    QList<ContentItem> items;
    std::optional<QString> next;
    std::optional<int> total;
};

// The page sizes and caps of the source's requests.
struct AppleMusicLimits
{
    static constexpr int CollectPage = 100;
    static constexpr int CollectMaxPages = 100;
    static constexpr int DetailPage = 100;
    static constexpr int TrackImageSize = 100;
    static constexpr int ArtistSongsLimit = 10000;
    static constexpr int SearchBatch = 25;
    static constexpr int PlaylistTrackChunk = 100;
    static constexpr int ArtistIdsChunk = 25;
};

// What the parts of the Apple Music source share: the inputs the root handed in, the login
// read through the session side's hooks, and the maker's cloud rows made on first use.
class AppleMusicSourceContext
{
public:
    explicit AppleMusicSourceContext(AppleMusicSourceInputs inputs);
    ~AppleMusicSourceContext();
    AppleMusicSourceContext(const AppleMusicSourceContext &) = delete;
    AppleMusicSourceContext &operator=(const AppleMusicSourceContext &) = delete;

    AppleMusicSourceInputs in;

    // The stored user, and the member's token ("" when none).
    [[nodiscard]] std::optional<AppleMusicUser> currentUser() const;
    [[nodiscard]] QString memberToken() const;
    // Throws AppError("apple_music_login_required") without a user token.
    [[nodiscard]] AppleMusicUser requireUser() const;
    // The session side's token, else the cached one, else one fetched for this call ("" when
    // none). A fetch that failed gives "" too, or, with `TokenFetchFailure::fails`, its failure.
    [[nodiscard]] QCoro::Task<QString> devToken(
        TokenFetchFailure onFailure = TokenFetchFailure::empty);
    // Apple Music's storefront for the tokens; "" when it does not answer.
    [[nodiscard]] QCoro::Task<QString> storefrontFor(QString developerToken, QString userToken);
    // None without a developer token or a storefront; throws like requireUser, and like
    // devToken with `onFailure`.
    [[nodiscard]] QCoro::Task<std::optional<AppleMusicAuthContext>> authContext(
        TokenFetchFailure onFailure = TokenFetchFailure::empty);
    // The context for a list that needs the login: throws without one.
    [[nodiscard]] QCoro::Task<AppleMusicAuthContext> requiredContext();

    // Made on first use and kept; none without the section services.
    [[nodiscard]] OrviaLinkedSections *orviaSections();
    [[nodiscard]] OrviaClassicSections *classicSections();

private:
    ServiceCloudSections m_cloud;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
