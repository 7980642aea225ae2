#pragma once

#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/app_state/util/legacy_gallery_pick.h"

#include <QString>

#include <functional>
#include <memory>

namespace orvia {

class CardHoverActions;
class CdScreens;
class ContentFavoriteControls;
class ContentMorePopup;
class ContentMoreSheet;
class ContentRowMarks;
class ContentSectionServices;
class DeviceSettingsScreens;
class EqualizerLocalStore;
class FavoriteRatings;
class FeedComposeScreens;
class HwEqLeaveGuard;
class IntroScreens;
class KugouPlayingVipBannerController;
class ListViewStore;
class LyricsSource;
class MediaLibraryScreens;
class MyPlaylistCoverWatcher;
class OrviaAuthIdentity;
class PlayerPanels;
class PlaylistScreens;
class RemoteScreens;
class ServiceLoginGuard;
struct MoreSheetParts;

// The device's own screens, whose pages were named with the shell's: the intro, the CD, the
// device settings (with the equaliser's snapshot on this computer and the hardware equaliser's
// leave guard) and the remote control with its amplifier settings.
struct DeviceFeatureScreens
{
    IntroScreens *intro = nullptr;
    CdScreens *cd = nullptr;
    DeviceSettingsScreens *deviceSettings = nullptr;
    RemoteScreens *remote = nullptr;
    EqualizerLocalStore *equalizerStore = nullptr;
    HwEqLeaveGuard *leaveGuard = nullptr;
};

void setDeviceFeatureInputs(const AppScope &app, const DeviceFeatureScreens &screens);

// The favourite hearts and like buttons beside items (none without an event bus), the signed-in
// member's cloud id, the watches of the member's own playlists' new covers, the view
// preferences, the playlist screens, the feed's compose pages and the item action sheet.
struct PlaylistParts
{
    PlaylistParts();
    PlaylistParts(PlaylistParts &&) noexcept;
    PlaylistParts &operator=(PlaylistParts &&) noexcept;
    ~PlaylistParts();

    // The item action sheet, the cards' hover actions and the more menu; null before the
    // sheet is made.
    [[nodiscard]] ContentMoreSheet *itemSheet() const;
    [[nodiscard]] CardHoverActions *hoverActions() const;
    [[nodiscard]] ContentMorePopup *morePopup() const;

    std::function<QString()> memberId;
    std::unique_ptr<ContentFavoriteControls> favoriteControls;
    std::unique_ptr<MyPlaylistCoverWatcher> coverWatcher;
    std::unique_ptr<ListViewStore> listView;
    std::unique_ptr<PlaylistScreens> playlistScreens;
    std::unique_ptr<FeedComposeScreens> feedCompose;
    std::unique_ptr<MoreSheetParts> moreSheet;
};

struct PlaylistPartsInputs
{
    AppScope app;
    // Each may be null.
    FavoriteRatings *ratings = nullptr;
    ServiceLoginGuard *loginGuard = nullptr;
    // Handed the sheet's hover actions once it is made.
    ContentSectionServices *sections = nullptr;
    // Read at each use: this computer's file chooser and the media library's pages, made later.
    std::function<LegacyGalleryPick::FileChooser()> fileChooser;
    std::function<MediaLibraryScreens *()> mediaLibraryScreens;
};

[[nodiscard]] PlaylistParts makePlaylistParts(PlaylistPartsInputs in);

// What every track row is handed as its marks: the now-playing mark, the streamer's
// playability verdicts, the not-playable toast.
[[nodiscard]] std::unique_ptr<ContentRowMarks> makeContentRowMarks(
    const AppScope &app, OrviaAuthIdentity *identity);

// The player's video, subtitle and lyrics panels; the lyrics come from Bugs and Kugou, and
// Kugou's VIP banner opens its payment page through `openVip`.
struct PlayerPanelParts
{
    PlayerPanelParts();
    PlayerPanelParts(PlayerPanelParts &&) noexcept;
    PlayerPanelParts &operator=(PlayerPanelParts &&) noexcept;
    ~PlayerPanelParts();

    std::unique_ptr<LyricsSource> lyrics;
    std::unique_ptr<KugouPlayingVipBannerController> kugouVipBanner;
    std::unique_ptr<PlayerPanels> panels;
};

[[nodiscard]] PlayerPanelParts makePlayerPanelParts(
    const AppScope &app, std::function<void()> openVip);

} // namespace orvia
