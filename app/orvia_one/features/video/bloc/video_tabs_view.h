#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

#include <functional>

namespace orvia {

class EventController;
class TabRefresh;

// The video tabs' frame: five fixed tabs (albums, genres, folders, the member's favourites,
// the media library), the tab shown, and when the tabs reload. Selecting another tab than the
// one last announced announces it and asks the media tabs to refresh (the page shown reloads
// under its own rule). As the root of "/video" (branch 14) it reloads the shown page when the
// branch is selected again and when the streamer comes back online; inside the media hub the
// hub does that. A change to another streamer returns to the albums tab.
//
// The folders tab shows the folder tab's empty state until the folder browser exists.
class VideoTabsView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made for the video tabs' page")

    Q_PROPERTY(QStringList tabKeys READ tabKeys CONSTANT)
    Q_PROPERTY(int currentTab READ currentTab NOTIFY currentTabChanged)
    Q_PROPERTY(bool inMediaHub READ inMediaHub CONSTANT)

public:
    static constexpr int TabCount = 5;
    enum Tab { Albums = 0, Genres = 1, Folders = 2, My = 3, MediaLibrary = 4 };

    struct Inputs
    {
        // Null: no refreshes are announced or followed.
        EventController *events = nullptr;
        // The shell's current branch.
        std::function<int()> currentBranch = {};
        bool inMediaHub = false;
    };

    explicit VideoTabsView(Inputs inputs, QObject *parent = nullptr);
    ~VideoTabsView() override;

    [[nodiscard]] static QStringList tabKeys();
    [[nodiscard]] int currentTab() const { return m_currentTab; }
    [[nodiscard]] bool inMediaHub() const { return m_in.inMediaHub; }

    // The tab bar settled on `index`; the same tab again, or one outside, does nothing.
    Q_INVOKABLE void selectTab(int index);
    // The branch's refresh hook: a change to another streamer jumps back to the albums tab;
    // otherwise, as the root of "/video", asks the media tabs to refresh.
    void onTabRefreshNeeded(bool fromDeviceChanged);

Q_SIGNALS:
    void currentTabChanged();

private:
    Q_DISABLE_COPY_MOVE(VideoTabsView)

    void announceRefresh();

    Inputs m_in;
    int m_currentTab = Albums;
    TabRefresh *m_tabRefresh = nullptr;
};

} // namespace orvia
