#pragma once

namespace orvia {

class ArtistImageOverrideStore;
class ContentArtistImageFill;
class CrossServiceAlbumFinder;
class EventController;
class FavoriteRatings;
class ListViewStore;
class OrviaPlaylistDetailMemory;

// What every detail page shares, made once by the composition root; all must outlive the pages.
// A null member is left out: no stars, no bus (no outside changes, no reload on a switch of
// streamer), no other versions, default preferences (not saved), no artist pictures, no cloud
// playlist header from the first page.
struct DetailServices
{
    FavoriteRatings *ratings = nullptr;
    EventController *events = nullptr;
    CrossServiceAlbumFinder *albumFinder = nullptr;
    const ListViewStore *listView = nullptr;
    ArtistImageOverrideStore *artistImages = nullptr;
    const ContentArtistImageFill *artistImageFill = nullptr;
    OrviaPlaylistDetailMemory *playlistDetails = nullptr;
};

} // namespace orvia
