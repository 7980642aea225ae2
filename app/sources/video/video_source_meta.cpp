// The tag editor and file information of the streamer's video library.
#include "sources/video/video_source.h"

#include "core/logging.h"
#include "services/streamer/orvia_music_dio_service.h"
#include "sources/music/music_source.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<bool> VideoSource::submitMetaInfoEdit(
    ContentItem item, music_meta_info::MetaInfoEdit edit)
{
    const DeviceConnection connection = m_device();
    const std::optional<QString> base = connection.controlApiBase();
    if (!base || base->isEmpty())
        co_return false;
    try {
        co_await m_services.music.postMetaInfoSet(
            *base, music_meta_info::videoMetaWriteBody(item, edit), connection.orviaToken);
    } catch (const std::exception &error) {
        Logging::d(u"video meta info write failed: "_s + QString::fromUtf8(error.what()));
        co_return false;
    }
    co_return true;
}

QCoro::Task<Json> VideoSource::fetchFileInfo(ContentItem item)
{
    return fetchLibraryFileInfo(m_services.music, m_device(), std::move(item), u"VIDEO"_s);
}

} // namespace orvia
