/*
 * Runs the channel editor page, from pushing it on the navigation stack to saving the form and
 * popping it again. The controller fills its form from the edited channel, changes it through the
 * setters, the picture sources and the category picker, and announces each change with one shared
 * signal. Saving checks the input, builds an event from the form and waits for the bloc's answer;
 * only a true answer closes the page. The controller can be deleted during any of these waits, so
 * each coroutine holds a QPointer to it and tests that before touching a member again.
 */
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_channel_editor.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "orvia_one/app_state/util/legacy_gallery_pick.h"
#include "orvia_one/app_state/util/picture_file.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_bloc.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_page.h"
#include "orvia_one/shared/radio/vuruz_irido_pickers.h"
#include "ui_kit/image_source_dialog.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/meta_artwork_download.h"

#include <QQmlEngine>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Also used when a gallery file cannot be read, not just for downloads.
const QString DownloadFailed = u"radio_channel_image_download_fail"_s;

// Gives submit a task that ends at once with false, so both of its branches return the same kind
// of task to QML.
QCoro::Task<bool> editorNotClosed()
{
    co_return false;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

VuruzIridoChannelEditController::VuruzIridoChannelEditController(Inputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs))
{
    // Read from m_in because the parameter has already been moved from. The channel itself stays
    // unchanged there: the save takes the channel id and the stored file id from it, not from the
    // form.
    const std::optional<RadioChannel> &editing = m_in.editing;
    if (editing) {
        m_form.name = editing->title;
        m_form.url = editing->url;
        m_form.genre = vuruzIridoStartCategory(editing->genreId, editing->genres, u"genre"_s);
        m_form.region = vuruzIridoStartCategory(editing->regionId, editing->regions, u"region"_s);
        m_form.language
            = vuruzIridoStartCategory(editing->languageId, editing->languages, u"language"_s);
    }
    m_form.picture = VuruzIridoEditPicture::of(editing);
}

VuruzIridoChannelEditController::~VuruzIridoChannelEditController() = default;

void VuruzIridoChannelEditController::setName(const QString &name)
{
    // Returning early on an equal value keeps a text field bound both ways from signalling in
    // circles. The text is stored untrimmed, so a space typed between two words is not lost;
    // trimming waits until the save.
    if (name == m_form.name)
        return;
    m_form.name = name;
    Q_EMIT formChanged();
}

void VuruzIridoChannelEditController::setUrl(const QString &url)
{
    if (url == m_form.url)
        return;
    m_form.url = url;
    Q_EMIT formChanged();
}

QString VuruzIridoChannelEditController::genreName() const
{
    return m_form.genre ? m_form.genre->name : QString();
}

QString VuruzIridoChannelEditController::regionName() const
{
    return m_form.region ? m_form.region->name : QString();
}

QString VuruzIridoChannelEditController::languageName() const
{
    return m_form.language ? m_form.language->name : QString();
}

QString VuruzIridoChannelEditController::pictureSource() const
{
    const VuruzIridoEditPicture &picture = m_form.picture;
    // New bytes win over the address, so a freshly picked image is shown from memory even though
    // imageUrl also names where it came from.
    if (picture.bytes && !picture.bytes->isEmpty())
        return u"data:image;base64,"_s + QString::fromLatin1(picture.bytes->toBase64());
    if (picture.imageUrl.startsWith(u'/'))
        return QUrl::fromLocalFile(picture.imageUrl).toString();
    return picture.imageUrl;
}

void VuruzIridoChannelEditController::showToast(const QString &key) const
{
    if (m_in.services.toasts)
        m_in.services.toasts->showKey(key);
}

void VuruzIridoChannelEditController::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    Q_EMIT savingChanged();
}

QCoro::QmlTask VuruzIridoChannelEditController::changeImage()
{
    return runChangeImage();
}

QCoro::Task<> VuruzIridoChannelEditController::runChangeImage()
{
    // The picture dialog does not open while a save is running.
    if (!m_in.services.dialogs || m_saving)
        co_return;
    // The page may close while the dialog is open, and the controller is deleted after that. The
    // pointer then reads null and the coroutine ends without touching the form.
    QPointer self(this);
    ImageSourceDialog sources(*m_in.services.dialogs);
    QCoro::Task<std::optional<QString>> asking = sources.showImageSourceDialog(true);
    const std::optional<QString> source = co_await std::move(asking);
    if (!self || !source)
        co_return;
    if (*source == u"gallery"_s) {
        QCoro::Task<> picking = takeGalleryPicture();
        co_await std::move(picking);
    } else if (*source == u"url"_s) {
        QCoro::Task<> searching = takeSearchedPicture();
        co_await std::move(searching);
    } else if (*source == u"default"_s) {
        takeDefaultPicture();
    }
}

QCoro::Task<> VuruzIridoChannelEditController::takeGalleryPicture()
{
    if (!m_in.services.pickFile)
        co_return;
    QPointer self(this);
    QCoro::Task<std::optional<QString>> picking = m_in.services.pickFile();
    const std::optional<QString> path = co_await std::move(picking);
    // A cancelled pick leaves the form alone without a toast; only a file that could not be read
    // is reported.
    if (!self || !path || path->isEmpty())
        co_return;
    QCoro::Task<std::optional<QByteArray>> reading = readPictureFileOffThread(*path);
    const std::optional<QByteArray> bytes = co_await std::move(reading);
    // Tested again because reading the file is a second wait, during which the page may have
    // closed.
    if (!self)
        co_return;
    if (!bytes) {
        showToast(DownloadFailed);
        co_return;
    }
    m_form.picture = m_form.picture.withNew(*bytes, *path);
    Q_EMIT formChanged();
}

QCoro::Task<> VuruzIridoChannelEditController::takeSearchedPicture()
{
    if (!m_in.services.searchImages)
        co_return;
    QPointer self(this);
    // Asks for a single address, with the channel's current name as the query; an empty answer
    // ends quietly.
    QCoro::Task<QStringList> searching = m_in.services.searchImages(m_form.name.trimmed(), 1);
    const QStringList urls = co_await std::move(searching);
    if (!self || urls.isEmpty())
        co_return;
    const QUrl address(urls.first());
    // Stays null when no downloader is supplied. Both branches below are then skipped, image stays
    // empty, and the user gets the same toast as for a failed download.
    SearchedArtworkDownload *download = m_in.services.download ? m_in.services.download() : nullptr;
    std::optional<QByteArray> image;
    if (download && m_in.services.busy) {
        QCoro::Task<std::optional<QByteArray>> fetching
            = m_in.services.busy->run([download, address] { return download->fetch(address); },
                BusyRunOptions{.block = false});
        image = co_await std::move(fetching);
    } else if (download) {
        QCoro::Task<std::optional<QByteArray>> fetching = download->fetch(address);
        image = co_await std::move(fetching);
    }
    if (!self)
        co_return;
    if (!image || image->isEmpty()) {
        showToast(DownloadFailed);
        co_return;
    }
    m_form.picture = m_form.picture.withNew(*image, address.toString());
    Q_EMIT formChanged();
}

void VuruzIridoChannelEditController::takeDefaultPicture()
{
    m_form.picture = m_form.picture.withDefault();
    Q_EMIT formChanged();
}

QCoro::QmlTask VuruzIridoChannelEditController::pickCategory(const QString &kind)
{
    return runPickCategory(kind);
}

// Takes kind by value: a coroutine copies its parameters into its frame, whereas a reference
// handed on from pickCategory could dangle once the picker suspends.
QCoro::Task<> VuruzIridoChannelEditController::runPickCategory(QString kind)
{
    if (!m_in.services.dialogs || !m_in.services.cloud)
        co_return;
    // Points into m_form, so it is valid just as long as the controller: after the wait it may be
    // written only once self has been tested.
    std::optional<RadioCategory> *slot = kind == u"genre"_s ? &m_form.genre
        : kind == u"region"_s                               ? &m_form.region
        : kind == u"language"_s                             ? &m_form.language
                                                            : nullptr;
    if (!slot)
        co_return;
    // The last title can only mean language here, since an unknown kind has already returned with
    // a null slot.
    const char *titleKey = kind == u"genre"_s ? "music_genre"
        : kind == u"region"_s                 ? "orvia_radio_explore_region"
                                              : "select_language";
    QPointer self(this);
    QCoro::Task<std::optional<VuruzIridoCategoryPick>> picking = showVuruzIridoCategoryPicker(
        *m_in.services.dialogs, *m_in.services.cloud, *slot, qtTrId(titleKey), kind);
    const std::optional<VuruzIridoCategoryPick> picked = co_await std::move(picking);
    // A closed picker and a pick without a category both leave the old category in place.
    if (!self || !picked || !picked->category)
        co_return;
    *slot = picked->category;
    Q_EMIT formChanged();
}

QCoro::QmlTask VuruzIridoChannelEditController::submit()
{
    if (m_saving)
        return editorNotClosed();
    return save();
}

QCoro::Task<bool> VuruzIridoChannelEditController::save()
{
    // Tested here as well as in submit, because save is public and can be called directly. The
    // flag is set before the first wait, so a second call made during a save sees it.
    if (m_saving)
        co_return false;
    const QString problem = vuruzIridoChannelInputProblem(m_form.name, m_form.url);
    if (!problem.isEmpty()) {
        showToast(problem);
        co_return false;
    }
    if (!m_in.bloc)
        co_return false;
    setSaving(true);
    QPointer self(this);
    // The event is a snapshot of the form: text typed while the save is running is not part of
    // what is sent.
    VuruzIridoSaveChannelEvent event = vuruzIridoSaveEventOf(m_form, m_in.editing);
    QPointer<VuruzIridoBloc> bloc = m_in.bloc;
    ResultValue<bool> answer;
    try {
        if (m_in.services.busy) {
            QCoro::Task<ResultValue<bool>> saving = m_in.services.busy->run(
                [bloc, event]() mutable { return bloc->saveChannel(std::move(event)); },
                BusyRunOptions{.block = false});
            answer = co_await std::move(saving);
        } else {
            QCoro::Task<ResultValue<bool>> saving = bloc->saveChannel(std::move(event));
            answer = co_await std::move(saving);
        }
    } catch (const std::exception &) {
        // Turns the exception into an ordinary error answer, so the steps below still clear the
        // saving flag and show the toast.
        answer = ResultValue<bool>::fromError(ErrorValue{});
    }
    if (!self)
        co_return false;
    setSaving(false);
    // An empty answer saved nothing (a refused upload or save): the editor stays open.
    if (!answer.error && answer.data.value_or(false)) {
        // Closing leads to deleteLater, not to an immediate delete, and nothing of the controller
        // is used after this call.
        if (m_in.close)
            m_in.close();
        co_return true;
    }
    showToast(isEdit() ? u"radio_edit_channel"_s : u"radio_add_channel"_s);
    co_return false;
}

void VuruzIridoChannelEditController::back()
{
    // Going back is ignored during a save, so the page stays to show the outcome.
    if (!m_saving && m_in.close)
        m_in.close();
}

void openVuruzIridoChannelEditScreen(PlayerAwareGoRouter *router, QObject *page,
    VuruzIridoBloc &bloc, std::optional<RadioChannel> editing,
    VuruzIridoChannelEditorServices services)
{
    if (!router)
        return;
    const int contextKey = page ? page->property("pageKey").toInt() : -1;
    RoutePage shown = RoutePage::plain(u"VuruzIridoChannelEditScreen"_s,
        QUrl(u"qrc:/Orvia/Features/OrviaRadio/VuruzIridoChannelEditScreen.qml"_s));
    // The key is needed before the controller exists, because its close callback finds the page by
    // it; it is copied since shown is moved away further down.
    shown.key = nextRoutePageKey();
    const int key = shown.key;
    QPointer<PlayerAwareGoRouter> guarded(router);
    auto *controller = new VuruzIridoChannelEditController(
        {.bloc = QPointer(&bloc),
            .editing = std::move(editing),
            .services = std::move(services),
            .close =
                [guarded, key] {
                    PageStackNavigator *navigator = guarded ? guarded->navigatorOf(key) : nullptr;
                    const RoutePage *top = navigator ? navigator->top() : nullptr;
                    // Pops only when this page is on top. If the editor has key 7 and a page with
                    // key 9 lies over it, closing does nothing instead of removing page 9.
                    if (top && top->key == key)
                        navigator->pop();
                }},
        &bloc);
    // The bloc is the parent and the detached task below deletes the controller, so QML's garbage
    // collector must not claim it.
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    shown.screen.arguments = {{u"controller"_s, QVariant::fromValue<QObject *>(controller)}};
    QPointer<VuruzIridoChannelEditController> owned(controller);
    // The lambda captures nothing and takes the task and pointer as parameters, which live in the
    // coroutine frame; captures would die with the temporary lambda at the first suspension. The
    // pointer is null if the bloc has already deleted its child.
    detach(
        [](QCoro::Task<QVariant> showing,
            QPointer<VuruzIridoChannelEditController> done) -> QCoro::Task<> {
            co_await std::move(showing);
            if (done)
                done->deleteLater();
        }(pushShellPage(router->contextOf(contextKey), std::move(shown)), owned),
        u"vuruzIrido.channelEditor"_s);
}

} // namespace orvia

#include "moc_vuruz_irido_channel_editor.cpp"
