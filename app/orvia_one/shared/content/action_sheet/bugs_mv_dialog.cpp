/*
 * Turns the "mvs" array of a track into video items and runs the dialog that lists them. Opening
 * stores the videos and the navigation context, fills the QML model from the same list and then
 * waits until the dialog closes. The row methods take their row from QML and look it up in the
 * stored list, so list and model must be replaced together.
 */
#include "orvia_one/shared/content/action_sheet/bugs_mv_dialog.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "data/dtos/bugs_dto.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/orvia_dialog_request.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QList<ContentItem> bugsMvVideosOf(const ContentItem &item)
{
    const Json *mvs = presentMember(item.raw, "mvs");
    if (!mvs || !mvs->is_array() || mvs->empty())
        return {};
    // Entries that are not objects are dropped, so two objects and a text give two maps.
    QList<Json> maps;
    for (const Json &entry : *mvs) {
        if (entry.is_object())
            maps.append(entry);
    }
    QList<ContentItem> videos = BugsDto::items(maps, ContentItemKind::video);
    // The source is written over whatever the entry carried, since later lookups by source read it
    // from the raw JSON.
    for (ContentItem &video : videos) {
        if (video.raw.is_object())
            video.raw["source"] = "BUGS";
    }
    return videos;
}

BugsMvDialog::BugsMvDialog(Inputs inputs, QObject *parent) : QObject(parent), m_in(inputs)
{
    // The model is a member of this object, so the QML engine must not delete it.
    QQmlEngine::setObjectOwnership(&m_videos, QQmlEngine::CppOwnership);
}

BugsMvDialog::~BugsMvDialog()
{
    if (m_open)
        m_open->dismiss();
}

QCoro::Task<> BugsMvDialog::showBugsMvDialog(NavigationContext context, ContentItem item)
{
    QList<ContentItem> videos = bugsMvVideosOf(item);
    if (videos.isEmpty() || !m_in.dialogs)
        co_return;
    QPointer self(this);
    if (m_open)
        m_open->dismiss();
    m_shown = videos;
    m_context = context;
    m_videos.setItems(videos);
    OrviaDialogOptions options{.title = qtTrId("bugs_track_mvs_view"),
        .content = QUrl(u"qrc:/Orvia/Shared/BugsMvDialogContent.qml"_s),
        .contentProperties = {{u"dialog"_s, QVariant::fromValue<QObject *>(this)}}};
    // A QCoro task runs at once up to its first suspension, so it is started here and awaited
    // below. Awaiting it directly would set m_open only after the dialog had closed.
    QCoro::Task<std::optional<bool>> showing = m_in.dialogs->showOrviaDialog(std::move(options));
    m_open = m_in.dialogs->topDialog();
    const std::optional<bool> closed = co_await std::move(showing);
    Q_UNUSED(closed);
    Q_UNUSED(self);
}

QString BugsMvDialog::attributeTypeAt(int row) const
{
    return row >= 0 && row < m_shown.size() ? memberText(m_shown.at(row).raw, "attr_tp_nm")
                                            : QString();
}

void BugsMvDialog::choose(int row)
{
    if (row < 0 || row >= m_shown.size())
        return;
    if (m_open)
        m_open->dismiss();
    // The coroutine gets its own copies, so a later opening that replaces m_shown does not change
    // what plays.
    detach(play(m_context, row, m_shown), u"bugsMv.play"_s);
}

void BugsMvDialog::more(int row, QPointF globalPosition)
{
    if (row < 0 || row >= m_shown.size() || !m_in.sheet)
        return;
    MoreSheetRequest request{.anchor = globalPosition, .index = row, .siblings = m_shown};
    detach(m_in.sheet->showContentMoreSheet(m_context, m_shown.at(row), std::move(request)),
        u"bugsMv.more"_s);
}

QCoro::Task<> BugsMvDialog::play(NavigationContext context, int index, QList<ContentItem> videos)
{
    if (!context.isMounted() || !m_in.bugs || !m_in.actionServices || index < 0
        || index >= videos.size())
        co_return;
    // Copied before the list is moved into the place, which leaves `videos` unusable.
    const ContentItem video = videos.at(index);
    TappedItemPlace place{.siblings = std::move(videos), .index = index};
    // A refusal is told on the commands' toast sink.
    co_await playTappedItem(
        *m_in.actionServices, bugsContentProvider(*m_in.bugs), video, std::move(place));
}

} // namespace orvia

#include "moc_bugs_mv_dialog.cpp"
