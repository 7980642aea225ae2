/*
 * Keeps the field texts in one list indexed by field, and leaves edit mode and the picked picture
 * to a bloc whose changes go out as this object's own signal. What may change is worked out from
 * the item and the mode on every call, so no flag can go stale. A new picture comes through a
 * chain of coroutines: ask for a source, get a file or an address, load the bytes, hand them to
 * the bloc. Saving gathers texts and picture for the opener's callback.
 */
#include "orvia_one/features/media_library/bloc/music_meta_info_view.h"

#include "core/busy_controller.h"
#include "core/logging.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/image_source_dialog.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/meta_artwork_download.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <QFile>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Must match the number of MetaField values, which run from 0 (album) to 4 (composer) and index
// m_texts.
constexpr int FieldCount = 5;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

MusicMetaInfoView::MusicMetaInfoView(ContentItem item, Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_item(std::move(item))
    , m_in(std::move(inputs))
    , m_bloc(new MusicMetaInfoBloc(this))
{
    // Appended in enum order, so the genre is entry 3. The setters index the list without checking
    // its length.
    for (int field = 0; field < FieldCount; ++field)
        m_texts.append(music_meta_rules::initialText(m_item, Field(field)));
    connect(m_bloc, &BlocBase::stateChanged, this, &MusicMetaInfoView::stateChanged);
}

MusicMetaInfoView::~MusicMetaInfoView()
{
    m_bloc->close();
}

bool MusicMetaInfoView::isEditing() const
{
    return m_bloc->state().editing;
}

bool MusicMetaInfoView::isAlbum() const
{
    return m_item.kind == ContentItemKind::album;
}

bool MusicMetaInfoView::isVideo() const
{
    return music_meta_rules::isVideo(m_item);
}

bool MusicMetaInfoView::isArtworkEditable() const
{
    return music_meta_rules::artworkEditable(m_item, isEditing());
}

QString MusicMetaInfoView::pickedImageUrl() const
{
    const std::optional<QByteArray> &picked = m_bloc->state().pickedImage;
    if (!picked)
        return {};
    return u"data:image/jpeg;base64,"_s + QString::fromLatin1(picked->toBase64());
}

bool MusicMetaInfoView::editable(Field field) const
{
    return music_meta_rules::fieldEditable(m_item, field, isEditing());
}

MusicMetaInfoSaveRequest MusicMetaInfoView::saveRequest() const
{
    // Trimmed only here: m_texts keeps the text as typed, so a trailing space is not taken away
    // while the user is still writing.
    return MusicMetaInfoSaveRequest{.album = albumText().trimmed(),
        .artist = artistText().trimmed(),
        .title = titleText().trimmed(),
        .genre = genreText().trimmed(),
        .composer = composerText().trimmed(),
        .artwork = m_bloc->state().pickedImage};
}

void MusicMetaInfoView::setFieldText(int field, const QString &text)
{
    // The range test comes first because at() needs a valid index: -1 or 5 stops there. An
    // unchanged text sends no signal, so a box that writes back what it was given starts no loop.
    if (field < 0 || field >= FieldCount || !editable(Field(field)) || m_texts.at(field) == text)
        return;
    m_texts[field] = text;
    Q_EMIT fieldsChanged();
}

void MusicMetaInfoView::toggleEditOrSave()
{
    // The first call, while viewing, only asks for edit mode. A call while editing hands over the
    // request and leaves the mode as it is.
    if (!isEditing()) {
        m_bloc->blocToToggleEdit();
        return;
    }
    closeGenreList();
    if (m_in.close)
        m_in.close(saveRequest());
}

void MusicMetaInfoView::back()
{
    closeGenreList();
    if (m_in.close)
        m_in.close(std::nullopt);
}

void MusicMetaInfoView::toggleGenreList(qreal rowTop, qreal rowHeight, qreal pageHeight)
{
    if (m_genreList) {
        closeGenreList();
        return;
    }
    if (!genreEditable() || rowHeight <= 0 || pageHeight <= 0)
        return;
    // No placement leaves the list closed and sends no signal.
    m_genreList = music_meta_rules::genreListPlacement(rowTop, rowHeight, pageHeight);
    if (!m_genreList)
        return;
    // For a row at 400 and a list 260 high opening upwards, the top is 400 - 6 - 260 = 134.
    // Downwards from a row at 100, 40 high, it is 100 + 40 + 6 = 146. Set before the signal, which
    // covers all the list's properties.
    m_genreListY = m_genreList->upwards
        ? rowTop - music_meta_rules::GenreListGap - m_genreList->height
        : rowTop + rowHeight + music_meta_rules::GenreListGap;
    Q_EMIT genreListChanged();
}

void MusicMetaInfoView::selectGenre(const QString &genre)
{
    // Choosing the genre already set changes no text but still closes the list.
    if (genreEditable() && m_texts.at(int(Field::genre)) != genre) {
        m_texts[int(Field::genre)] = genre;
        Q_EMIT fieldsChanged();
    }
    closeGenreList();
}

void MusicMetaInfoView::closeGenreList()
{
    if (!m_genreList)
        return;
    m_genreList.reset();
    Q_EMIT genreListChanged();
}

QCoro::Task<QString> MusicMetaInfoView::answered(QCoro::Task<> task)
{
    // A std::exception from the task ends here as a log entry, so QML gets the same empty string
    // after a failure as after a success.
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        Logging::w(u"[metaInfo] unexpected failure"_s, QString::fromUtf8(error.what()));
    }
    co_return QString();
}

QCoro::Task<> MusicMetaInfoView::runShowHelp()
{
    if (!m_in.dialogs)
        co_return;
    auto showing = m_in.dialogs->showOrviaDialog({.title = qtTrId("notice"),
        .message = qtTrId("meta_info_album_help"),
        .confirmText = qtTrId("confirm")});
    co_await std::move(showing);
}

QCoro::QmlTask MusicMetaInfoView::showHelp()
{
    return answered(runShowHelp());
}

QCoro::Task<> MusicMetaInfoView::runChangeImage()
{
    if (!isArtworkEditable() || !m_in.dialogs)
        co_return;
    // The page may be destroyed while the dialog is open, so the pointer is tested after the wait,
    // before a member is used again.
    QPointer self(this);
    ImageSourceDialog sources(*m_in.dialogs);
    auto asking = sources.showImageSourceDialog();
    const std::optional<QString> source = co_await std::move(asking);
    if (!self || !source)
        co_return;
    if (*source == u"gallery"_s) {
        auto picking = pickImageFile();
        co_await std::move(picking);
    } else if (*source == u"url"_s) {
        auto searching = pickSearchImage();
        co_await std::move(searching);
    }
}

QCoro::QmlTask MusicMetaInfoView::changeImage()
{
    return answered(runChangeImage());
}

QCoro::Task<> MusicMetaInfoView::pickImageFile()
{
    if (!m_in.pickFile)
        co_return;
    QPointer self(this);
    auto picking = m_in.pickFile();
    const std::optional<QString> path = co_await std::move(picking);
    if (!self || !path || path->isEmpty())
        co_return;
    // Read on a worker: a large file would hold the window.
    QFuture<std::optional<QByteArray>> reading = QtConcurrent::run([file = *path] {
        // The lambda owns a copy of the path and does not touch the page, which may be gone before
        // the read ends. A file that cannot be opened gives nullopt, and the earlier picture
        // stays.
        QFile picked(file);
        return picked.open(QIODevice::ReadOnly) ? std::optional(picked.readAll()) : std::nullopt;
    });
    const std::optional<QByteArray> bytes = co_await reading;
    if (!self || !bytes)
        co_return;
    self->m_bloc->blocToPickImage(*bytes);
}

QCoro::Task<> MusicMetaInfoView::pickSearchImage()
{
    if (!m_in.searchImages)
        co_return;
    QPointer self(this);
    auto searching = m_in.searchImages(albumText().trimmed(), 1);
    const QStringList urls = co_await std::move(searching);
    if (!self || urls.isEmpty())
        co_return;
    auto taking = takeSearchedImage(urls);
    co_await std::move(taking);
}

QCoro::Task<> MusicMetaInfoView::takeSearchedImage(QStringList urls)
{
    if (urls.isEmpty())
        co_return;
    QPointer self(this);
    std::optional<QByteArray> image;
    if (m_in.download) {
        const QUrl url(urls.first());
        // Copied to a local so that the fetch lambda captures the downloader and not the page.
        SearchedArtworkDownload *download = m_in.download;
        if (m_in.busy) {
            auto fetching = m_in.busy->run([download, url] { return download->fetch(url); });
            image = co_await std::move(fetching);
        } else {
            auto fetching = download->fetch(url);
            image = co_await std::move(fetching);
        }
    }
    if (!self)
        co_return;
    // No downloader, no result and empty bytes all lead to the toast below, and the picture picked
    // before stays.
    if (image && !image->isEmpty()) {
        m_bloc->blocToPickImage(*image);
        co_return;
    }
    if (m_in.toasts)
        m_in.toasts->showKey(u"radio_channel_image_download_fail"_s);
}

} // namespace orvia

#include "moc_music_meta_info_view.cpp"
