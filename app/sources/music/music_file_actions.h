#pragma once

#include "core/lifetime.h"
#include "sources/music/music_meta_info.h"
#include "sources/music/music_source_context.h"

namespace orvia {

// The tag editor, the file information and the favourite payload of the streamer's library.
class MusicFileActions
{
public:
    explicit MusicFileActions(MusicSourceContext &context);

    [[nodiscard]] QCoro::Task<bool> submitMetaInfoEdit(
        ContentItem item, music_meta_info::MetaInfoEdit edit);
    [[nodiscard]] QCoro::Task<Json> fetchFileInfo(ContentItem item);
    [[nodiscard]] QCoro::Task<Json> favoriteTracksPayload(ContentItem item);
    [[nodiscard]] QCoro::Task<> uploadFavoriteImage(Json record);
    [[nodiscard]] QString deviceMac() const;

private:
    [[nodiscard]] QCoro::Task<std::optional<Json>> metaInfoFields(
        QString base, ContentItem item, std::optional<QString> token);

    MusicSourceContext &m_ctx;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

// The file information of a library item from the streamer `connection` ("MUSIC" or "VIDEO"
// files): the share form for files on a network share; empty on any failure.
[[nodiscard]] QCoro::Task<Json> fetchLibraryFileInfo(
    OrviaMusicDioService &music, DeviceConnection connection, ContentItem item, QString type);

} // namespace orvia
