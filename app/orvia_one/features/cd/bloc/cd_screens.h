#pragma once

#include "orvia_one/features/cd/bloc/cd_view_controller.h"
#include "orvia_one/router/page_lifetime.h"
#include "orvia_one/router/url_router.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <memory>

namespace orvia {

class CdBloc;
class Clock;
class DeviceSessionController;
class DialogService;
class EventController;
class AbstractPlayerBloc;

// Makes the CD views' controllers, from what the app object gave it once. The CD root page
// (route "/cd", required property "cdScreens") asks for its controller once; the controller and
// its own CdBloc are children of the page, so they go with it.
class CdScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")
    Q_PROPERTY(int generation READ generation NOTIFY generationChanged)

public:
    struct Inputs
    {
        // A new disc holder, not yet reading.
        std::function<std::unique_ptr<CdBloc>()> makeCdBloc = {};
        // A new streamer session gives the CD page a new holder; null: one holder per page.
        DeviceSessionController *session = nullptr;
        // What the player plays: the marks of the rows follow it. May be null (no player).
        AbstractPlayerBloc *player = nullptr;
        // "settings.currentPlayTrackShow".
        std::function<bool()> currentPlayTrackShow = {};
        // What the CD queue rows' times are read against.
        const Clock *clock = nullptr;
        // Asks before an eject.
        DialogService *dialogs = nullptr;
        // With both: the CD page reads the disc again each time the user selects the CD tab.
        EventController *events = nullptr;
        std::function<int()> currentBranch = {};
    };

    explicit CdScreens(QObject *parent = nullptr);
    ~CdScreens() override;

    void setInputs(Inputs inputs);
    // The CD root page, by its route's screen name, made with this object as its "cdScreens".
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();
    // The device-session generation (0 without a session).
    [[nodiscard]] int generation() const;

    // The CD screen's controller over a disc holder of its own, which starts reading at once;
    // null until the inputs are set. Asked again for the same page (a new session
    // `generation`), the page's previous holder and controller go.
    Q_INVOKABLE orvia::CdViewController *createCdRoot(QObject *page, int generation = 0);
    // The player screen's CD queue pane over the screen's holder.
    Q_INVOKABLE orvia::CdViewController *createCdQueueTab(QObject *page, orvia::CdBloc *bloc);

Q_SIGNALS:
    void generationChanged();

private:
    Q_DISABLE_COPY_MOVE(CdScreens)

    CdViewController *follow(CdViewController *controller) const;

    Inputs m_inputs;
    // Per CD page, what its current holder and controller hang from.
    PageHolders m_rootHolders;
};

} // namespace orvia
