#pragma once

#include "models/content_item.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/cards/content_item_list_model.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvia {

class ContentMoreSheet;
class ContentRepository;
class DialogService;
class OrviaDialogRequest;
class PlayCommands;

// The music videos a Bugs track carries (raw "mvs"), as video items; none when it has none.
[[nodiscard]] QList<ContentItem> bugsMvVideosOf(const ContentItem &item);

// The list of a Bugs track's music videos (BugsMvDialogContent.qml in a dialog): a row plays
// its video on the streamer with the others as its list, a row's more button opens that
// video's action sheet. One per app; a new question replaces the one open.
class BugsMvDialog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

    Q_PROPERTY(orvia::ContentItemListModel *videos READ videos CONSTANT)

public:
    struct Inputs
    {
        // May be null: no dialog opens.
        DialogService *dialogs = nullptr;
        // The Bugs source and what its state holders share; without them nothing plays.
        ContentRepository *bugs = nullptr;
        const PlayCommands *actionServices = nullptr;
        // Null: the rows have no sheet to open.
        ContentMoreSheet *sheet = nullptr;
    };

    explicit BugsMvDialog(Inputs inputs, QObject *parent = nullptr);
    ~BugsMvDialog() override;

    // Does nothing for a track without videos; ends when the dialog has closed.
    QCoro::Task<> showBugsMvDialog(NavigationContext context, ContentItem item);

    [[nodiscard]] ContentItemListModel *videos() { return &m_videos; }
    // A video's Bugs attribute type (raw "attr_tp_nm"), its third line; may be empty.
    Q_INVOKABLE [[nodiscard]] QString attributeTypeAt(int row) const;

    // A row was tapped: the dialog closes, then the video plays.
    Q_INVOKABLE void choose(int row);
    // A row's more button, pressed at `globalPosition`.
    Q_INVOKABLE void more(int row, QPointF globalPosition);

    // Plays `videos[index]` as a tapped list row plays, over a holder of its own.
    QCoro::Task<> play(NavigationContext context, int index, QList<ContentItem> videos);

private:
    Q_DISABLE_COPY_MOVE(BugsMvDialog)

    Inputs m_in;
    ContentItemListModel m_videos;
    QList<ContentItem> m_shown;
    NavigationContext m_context;
    QPointer<OrviaDialogRequest> m_open;
};

} // namespace orvia
