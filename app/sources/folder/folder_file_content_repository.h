#pragma once

#include "sources/content_repository.h"

namespace orvia {

class FolderInterceptor;

// The files of the streamer's storage as a content source, for folder files shown in content
// lists. Playing one item plays it alone (a CD image as a disc); the list operations come
// with the network folders.
class FolderFileContentRepository final : public ContentRepository
{
public:
    // `isVideo`: the media of the content provider this repository serves (the music or the
    // video routes). `folders` must outlive the repository.
    FolderFileContentRepository(FolderInterceptor &folders, bool isVideo);

    [[nodiscard]] QCoro::Task<> play(ContentItem item, QueuePlayMode mode, bool shuffle = false) override;

private:
    FolderInterceptor &m_folders;
    bool m_isVideo = false;
};

} // namespace orvia
