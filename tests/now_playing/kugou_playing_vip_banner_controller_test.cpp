/*
 * Checks which membership offer the strip shows, when it hides and what a tap on it does. A player
 * rig over a fake streamer gives the play type, a fake sign-in holder gives the change signal and
 * a plain optional gives the user, so a test can alter the user first and announce it afterwards.
 * Most checks read the controller directly; the last one loads the strip into a QML scene and
 * clicks it.
 */
#include "core/bloc.h"
#include "orvia_one/features/now_playing/bloc/kugou_playing_vip_banner_controller.h"
#include "player_bloc_rig.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace kugou_banner_detail {

// The Kugou sign-in holder as the strip sees it: a state that changes.
class FakeSignIn final : public BlocBase
{
public:
    // Carries no data: the controller has to ask the user callback again when this fires.
    void change() { Q_EMIT stateChanged(); }
};

// One membership entry; the end time is text in the form of the two constants below.
KugouVipInfo vip(const QString &type, const QString &end)
{
    return KugouVipInfo{.productType = type, .endTime = end};
}

// The fake clock stands at 15 January 2026.
const QString Future = u"2027-01-01 00:00:00"_s;
// Half a year before the fake clock's day, so a membership with this end has run out.
const QString Past = u"2025-06-30 00:00:00"_s;

struct BannerRig
{
    // The play type is set before start(), so that the player's first answer carries it. A
    // constructor cannot use QVERIFY to stop the test, so the outcome is kept in started for the
    // test to check.
    explicit BannerRig(const QString &playType = u"KUGOU"_s)
    {
        rig.answer.playType = playType;
        started = rig.start();
    }

    // Hands out pointers to members and lambdas that capture this. The rig must therefore stay in
    // place and outlive the controller; the tests declare it first, so it is destroyed last.
    KugouPlayingVipBannerController::Inputs inputs()
    {
        return {.signIn = &signIn,
            .user = [this] { return user; },
            .player = &rig.bloc,
            .clock = &rig.clock,
            .openVip = [this] { ++payments; }};
    }

    PlayerBlocRig rig;
    bool started = false;
    FakeSignIn signIn;
    // Empty means signed out. Changing it tells nobody until signIn.change() is called.
    std::optional<KugouUser> user;
    int payments = 0;
};

const QByteArray BannerScene = R"(
import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying
Rectangle {
    id: scene
    required property KugouPlayingVipBannerController banner
    color: "#202020"
    KugouPlayingVipBanner { objectName: "strip"; anchors.bottom: parent.bottom; width: parent.width; banner: scene.banner }
}
)";

} // namespace kugou_banner_detail

using namespace kugou_banner_detail;

class KugouPlayingVipBannerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void offersWhatTheMemberLacks_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QList<KugouVipInfo>>("vipInfo");
        QTest::addColumn<QString>("image");

        // An empty image in a row means that no strip is expected.
        const QString offer = QLatin1String(KugouPlayingVipBannerController::OfferImage);
        const QString upgrade = QLatin1String(KugouPlayingVipBannerController::UpgradeImage);
        QTest::addRow("signed out") << false << QList<KugouVipInfo>{} << offer;
        QTest::addRow("no membership") << true << QList<KugouVipInfo>{} << offer;
        QTest::addRow("premium") << true << QList<KugouVipInfo>{vip(u"auru_pro"_s, Future)}
                                 << upgrade;
        QTest::addRow("ultra") << true << QList<KugouVipInfo>{vip(u"auru_ultra"_s, Future)}
                               << QString();
        // The ended entry comes first in the list, so this row fails if entries are taken without
        // looking at their end time.
        QTest::addRow("ultra ended, premium runs")
            << true << QList<KugouVipInfo>{vip(u"auru_ultra"_s, Past), vip(u"auru_pro"_s, Future)}
            << upgrade;
        QTest::addRow("premium ended")
            << true << QList<KugouVipInfo>{vip(u"auru_pro"_s, Past)} << offer;
    }

    void offersWhatTheMemberLacks()
    {
        QFETCH(bool, signedIn);
        QFETCH(QList<KugouVipInfo>, vipInfo);
        QFETCH(QString, image);

        BannerRig banner;
        QVERIFY(banner.started);
        if (signedIn)
            banner.user = KugouUser{.userId = u"42"_s, .vipInfo = vipInfo};
        // Built after the user is set, so the image is right from construction without any signal.
        KugouPlayingVipBannerController strip(banner.inputs());
        QCOMPARE(strip.image(), image);
        QCOMPARE(strip.isShown(), !image.isEmpty());
    }

    void showsOnlyWhileKugouPlays()
    {
        // Nobody is signed in here, which would bring the offer if Kugou played; the play type
        // alone hides the strip.
        BannerRig banner(u"TIDAL"_s);
        QVERIFY(banner.started);
        KugouPlayingVipBannerController strip(banner.inputs());
        QVERIFY(!strip.isShown());
    }

    // Becoming an ultra member (the sign-in holder's profile refresh after the payment page)
    // takes the strip away at once.
    void followsTheSignInState()
    {
        BannerRig banner;
        QVERIFY(banner.started);
        KugouPlayingVipBannerController strip(banner.inputs());
        QSignalSpy changes(&strip, &KugouPlayingVipBannerController::changed);
        banner.signIn.change();
        // The state fired but the user is the same, so the image did not change and nothing is
        // announced.
        QCOMPARE(changes.count(), 0);
        // The user goes from signed out to ultra, so the image goes from the offer to none: one
        // change.
        banner.user = KugouUser{.userId = u"42"_s, .vipInfo = {vip(u"auru_ultra"_s, Future)}};
        banner.signIn.change();
        QCOMPARE(changes.count(), 1);
        QVERIFY(!strip.isShown());
    }

    void aTapOpensThePaymentPage()
    {
        BannerRig banner;
        QVERIFY(banner.started);
        KugouPlayingVipBannerController strip(banner.inputs());
        QmlScreenFixture screen(u"kugou_vip_banner_"_s, banner.rig.clock);
        QVERIFY2(screen.loadText(BannerScene, QUrl(u"qrc:/kugou_banner_test/Scene.qml"_s),
                     {{u"banner"_s, QVariant::fromValue(&strip)}}, {400, 120}),
            qPrintable(screen.errors));
        QQuickItem *item = screen.find(u"strip"_s);
        QVERIFY(item->isVisible());
        // The strip has its own height of 44 px; the scene sets just its width and its place at
        // the bottom.
        QCOMPARE(item->height(), 44.0);
        screen.grab(u"signed_out"_s);
        // Half way up and 10 px in from the right edge. In the 400 by 120 scene the strip covers y
        // 76 to 120, so the click lands at (390, 98).
        const QPointF centre = item->mapToScene({item->width() - 10, item->height() / 2});
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, centre.toPoint());
        QmlScreenFixture::settle();
        QCOMPARE(banner.payments, 1);
    }
};

ORVIA_TEST(KugouPlayingVipBannerTest)

} // namespace orvia::test

#include "kugou_playing_vip_banner_controller_test.moc"
