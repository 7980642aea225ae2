#include "core/orvia_preferences.h"
#include "fake_clock.h"
#include "fake_ziruz_iruz_page_support.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_host.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_cookie_store.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_surface.h"
#include "orvia_one/shared/content/current_branch_tracker.h"
#include "orvia_one/shared/web_view/quick_webview_controller.h"
#include "temp_preferences.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A web view that is up at once and records what it is asked to load and clear.
class ReadyWebview : public QuickWebviewController
{
public:
    ReadyWebview(QStringList &loads, int &clears) : m_loads(loads), m_clears(clears) { }
    QCoro::Task<> initialize() override { co_return; }
    bool isInitialized() const override { return true; }
    QCoro::Task<> loadUrl(QUrl url) override
    {
        m_loads.append(url.toString());
        co_return;
    }
    QCoro::Task<QVariant> executeScript(QString) override { co_return QVariant(); }
    QCoro::Task<> setCookie(WebviewCookie) override { co_return; }
    QCoro::Task<> clearCookies() override
    {
        ++m_clears;
        co_return;
    }

private:
    QStringList &m_loads;
    int &m_clears;
};

QCoro::Task<> nothing()
{
    co_return;
}

// The video-site tab on the fake clock, in the video branch, over a web view that is up at
// once; the cookie store over a channel that plants nothing.
struct SurfaceRig
{
    FakeClock clock;
    TempPreferences prefs;
    CurrentBranchTracker branches;
    ToastBloc toasts{clock};
    QStringList loads;
    int clears = 0;
    std::shared_ptr<FakeZiruzIruzNavigation> navigation
        = std::make_shared<FakeZiruzIruzNavigation>();
    ZiruzIruzYoutubeSite site = ZiruzIruzYoutubeSite::publicSite();
    ZiruzIruzYoutubeCookieStore cookies{site,
        {.isLive = [] { return false; },
            .setCookie = [](QString, QString, QString) { return nothing(); },
            .clearCookiesForHosts = [](QStringList) { return nothing(); }},
        *prefs};
    std::unique_ptr<ZiruzIruzYoutubeSurface> surface;

    SurfaceRig()
    {
        branches.setIndex(ZiruzIruzYoutubeSurface::Branch);
        ZiruzIruzYoutubeServices services;
        services.site = site;
        services.clock = &clock;
        services.cookieStore = &cookies;
        services.branches = &branches;
        services.toasts = &toasts;
        services.navigation = navigation;
        services.makeController = [this]() -> std::unique_ptr<WebviewController> {
            return std::make_unique<ReadyWebview>(loads, clears);
        };
        surface = std::make_unique<ZiruzIruzYoutubeSurface>(services);
        surface->setCurrentTab(ZiruzIruzYoutubeSurface::TabIndex);
    }
    void settle()
    {
        for (int i = 0; i < 6; ++i) {
            QCoreApplication::processEvents();
            clock.settle();
        }
    }
    void advance(std::chrono::milliseconds step)
    {
        clock.advance(step);
        settle();
    }
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ZiruzIruzYoutubeSurfaceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The tab's first page is the desktop home, under the cover; a page that never finishes
    // is shown after the watchdog's 6 s.
    void theFirstPageLoadsAndTheWatchdogShowsIt()
    {
        SurfaceRig r;
        r.settle();
        QVERIFY(r.surface->host());
        QCOMPARE(r.loads, QStringList{r.site.desktopHome()});
        QVERIFY(r.surface->showsCover());
        r.advance(5900ms);
        QVERIFY(r.surface->showsCover());
        r.advance(200ms);
        QVERIFY(!r.surface->showsCover());
    }

    // Reports of a short: one exit with its toast; 1.0 s later nothing, 1.3 s later the toast
    // again without an exit, 1.6 s later a new exit.
    void shortsAreLeftOnceWithOneToast()
    {
        SurfaceRig r;
        r.settle();
        const QString shortUrl = u"https://www.youtube.com/shorts/abc123"_s;
        const int toastsBefore = r.toasts.sequence();
        const qsizetype loadsBefore = r.loads.size();
        r.surface->onPageStarted(shortUrl);
        r.surface->onUrlChanged(shortUrl);
        r.settle();
        QCOMPARE(r.toasts.sequence(), toastsBefore + 1);
        QCOMPARE(r.toasts.message(), u"str_warning_youtubePath"_s);
        QCOMPARE(r.loads.size(), loadsBefore + 1);
        QCOMPARE(r.loads.constLast(), r.site.desktopHome());
        r.advance(1000ms);
        r.surface->onPageFinished(shortUrl);
        QCOMPARE(r.toasts.sequence(), toastsBefore + 1);
        QCOMPARE(r.loads.size(), loadsBefore + 1);
        r.advance(300ms);
        r.surface->onUrlChanged(shortUrl);
        QCOMPARE(r.toasts.sequence(), toastsBefore + 2);
        QCOMPARE(r.loads.size(), loadsBefore + 1);
        r.advance(300ms);
        r.surface->onUrlChanged(shortUrl);
        r.settle();
        QCOMPARE(r.loads.size(), loadsBefore + 2);
    }

    // The site's sign-out hop: the wait text for 5 s, the saved sign-in and the view's cookies
    // gone.
    void theSignOutHopClearsTheSignIn()
    {
        SurfaceRig r;
        QVERIFY(QCoro::waitFor(
            r.prefs->setString(u"youtubeCookies"_s, uR"({"LOGIN_INFO":{"value":"x"}})"_s)));
        r.settle();
        r.surface->onUrlChanged(u"https://accounts.youtube.com/accounts/ClearSID?continue=x"_s);
        r.settle();
        QVERIFY(r.surface->isLogoutWaitVisible());
        QVERIFY(r.surface->showsCover());
        QVERIFY(!r.prefs->getString(u"youtubeCookies"_s).has_value());
        QCOMPARE(r.clears, 1);
        r.advance(4900ms);
        QVERIFY(r.surface->isLogoutWaitVisible());
        r.advance(200ms);
        QVERIFY(!r.surface->isLogoutWaitVisible());
        QVERIFY(!r.surface->isLoggingOut());
    }

    // Back on a page reached from the home steps back to it; on the home page it is released
    // and closes the screen. A message from the page that is no JSON object changes nothing.
    void backStepsThenReleases()
    {
        SurfaceRig r;
        r.settle();
        r.surface->onMessage(u"not json"_s);
        r.surface->onMessage(u"[1,2]"_s);
        const QString channel = u"https://www.youtube.com/@someone"_s;
        r.surface->onPageFinished(channel);
        r.settle();
        QVERIFY(r.surface->takesBack());
        r.surface->blocToBack();
        r.settle();
        QCOMPARE(r.loads.constLast(), r.site.desktopHome());
        QCOMPARE(r.navigation->closes, 0);
        r.surface->onPageFinished(r.site.desktopHome());
        r.settle();
        QVERIFY(!r.surface->takesBack());
        r.surface->blocToBack();
        r.settle();
        QCOMPARE(r.navigation->closes, 1);
    }
};

ORVIA_TEST(ZiruzIruzYoutubeSurfaceTest)

} // namespace orvia::test

#include "ziruz_iruz_youtube_surface_test.moc"
