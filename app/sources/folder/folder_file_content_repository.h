#pragma once

#include "sources/content_repository.h"

namespace orvia {

class StreamerStorage;

// The files of the streamer's storage as a content source, for folder files shown in content
// lists: play one item alone (a CD image as a disc), play all (shuffled here when asked), play
// from an item. "no_playable_tracks" for an empty list or an index outside it.
class FolderFileContentRepository final : public ContentRepository
{
public:
    // `isVideo`: the media of the content provider this repository serves (the music or the
    // video routes). `folders` must outlive the repository.
    FolderFileContentRepository(StreamerStorage &folders, bool isVideo);

    [[nodiscard]] QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, bool shuffle = false) override;
    [[nodiscard]] QCoro::Task<> playAll(QList<ContentItem> items, bool shuffle,
        std::optional<ContentItem> playlist = std::nullopt) override;
    [[nodiscard]] QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist) override;

private:
    StreamerStorage &m_folders;
    bool m_isVideo = false;
};

} // namespace orvia
