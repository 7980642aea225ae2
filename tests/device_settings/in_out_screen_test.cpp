/*
 * Drives the in/out page from the outside: the page and its dialog host load from QML text, tiles
 * are clicked with the mouse, and the checks read the scene, the toasts, the dialogs and the
 * requests that reached a fake streamer. A test fills the fake streamer's state first and calls
 * open() after that, because open() returns only once the first load has ended. Replies arrive in
 * real time, so what follows a click is polled for instead of being read at once. Request counts
 * and the toast sequence grow over the rig's life, so checks use known totals or a baseline taken
 * earlier.
 */
#include "child_items.h"
#include "core/detach.h"
#include "core/event_controller.h"
#include "device_control/device_control_rig.h"
#include "dio_services_rig.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/features/device_settings/bloc/device_settings_screens.h"
#include "orvia_one/features/device_settings/bloc/in_out_common_view.h"
#include "orvia_one/features/device_settings/bloc/in_out_sub_setting_args.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/router/url_router.h"
#include "qml_screen_fixture.h"
#include "real_time_wait.h"
#include "test_registry.h"
#include "text_layout_check.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/in_out_setting_use_cases.h"

#include <QFloat16>
#include <QFont>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The page with the app's dialogs drawn over it, as the shell draws them.
const QByteArray PageWithDialogs = R"(
import QtQuick
import Orvia.Features.DeviceSettings
import Ui.Kit

Item {
    id: scene

    required property DeviceSettingsScreens deviceSettingsScreens
    required property DialogService dialogs
    // Where the page lies: the whole scene unless the test places it as the settings pane.
    property rect pane: Qt.rect(0, 0, scene.width, scene.height)

    InOutCommonScreen {
        objectName: "inOutPage"
        x: scene.pane.x
        y: scene.pane.y
        width: scene.pane.width
        height: scene.pane.height
        deviceSettingsScreens: scene.deviceSettingsScreens
    }

    DialogHost {
        anchors.fill: parent
        service: scene.dialogs
    }
}
)";

// One USB DAC in the streamer's JSON form. The SFP flag is fixed to false, so these DACs count as
// USB ones and not fibre ones, and the vendor is the same for all; only the product id and the
// name tell two of them apart.
Json wireDac(const QString &name, int productId)
{
    return Json{
        {"mIsSfp", false}, {"mProductId", productId}, {"mVendorId", 7}, {"mProductName", name}};
}

// The in/out page over the fake streamer of `model`.
// Two tiles' titles side by side closer than a word gap and more (the titles' font size), so
// that they read as one caption ("LINE IN L COAX IN"), named by their texts.
QStringList titlesRunTogether(QQuickItem *scene)
{
    // What the pair check needs of one title, copied out during the walk so that the items are not
    // touched again afterwards.
    struct Title
    {
        QString text;
        QRectF painted;
        // The font's pixelSize(), which Qt gives as -1 for a font sized in points, so the limit
        // below has meaning only for titles sized in pixels.
        qreal size;
    };
    QList<Title> titles;
    const std::function<void(QQuickItem *, bool)> walk = [&](QQuickItem *item, bool inTile) {
        // Leaves out the whole subtree, since the children of an invisible item are not drawn
        // either.
        if (!item->isVisible())
            return;
        // The flag is passed by value, so it stays set for everything below a tile and does not
        // leak to the tile's siblings.
        inTile = inTile || item->objectName() == u"inOutIconTile"_s;
        if (inTile && item->inherits("QQuickText")
            && !item->property("text").toString().isEmpty()) {
            // The painted rectangle is used and not the item's own, because a title item can be
            // wider than its text and would then seem closer to its neighbour than a reader sees
            // it.
            titles.append(
                {item->property("text").toString(), item->mapRectToScene(paintedTextRect(item)),
                    qreal(item->property("font").value<QFont>().pixelSize())});
        }
        for (QQuickItem *child : childItemsOf(item))
            walk(child, inTile);
    };
    walk(scene, false);
    QStringList faults;
    for (qsizetype i = 0; i < titles.size(); ++i) {
        // Starting after i compares each pair once and never a title with itself.
        for (qsizetype j = i + 1; j < titles.size(); ++j) {
            const Title &a = titles.at(i);
            const Title &b = titles.at(j);
            // The vertical spans must truly overlap. Spans of 10 to 24 and 24 to 38 only touch, so
            // those titles count as lying on different lines.
            const bool sameLine
                = a.painted.top() < b.painted.bottom() && b.painted.top() < a.painted.bottom();
            // Either title may be the left one, so the larger difference is the distance. With a
            // from 10 to 60 and b from 68 to 120 the values are 8 and -110, so the gap is 8.
            // Titles that overlap sideways give a negative gap.
            const qreal gap = std::max(
                b.painted.left() - a.painted.right(), a.painted.left() - b.painted.right());
            // The limit is the smaller font size less one pixel. Sizes of 16 and 14 give 13: a gap
            // of 13 passes and one of 12.5 is reported, as is an overlap with its negative gap.
            if (sameLine && gap < std::min(a.size, b.size) - 1)
                faults.append(u"\"%1\" and \"%2\" %3 px apart"_s.arg(a.text, b.text).arg(gap));
        }
    }
    return faults;
}

// Adds the page, its services and a window to the base rig. The screens object is given pointers
// to members of this rig, so the rig has to outlive the scene, and the destructor takes the scene
// down before the members go.
struct InOutScreenRig : DeviceControlRig
{
    explicit InOutScreenRig(const QString &model)
    {
        // The model reaches the page through the connection's type, so the constructor argument
        // decides which grid a test sees.
        connection.type = model;
        screens.setInputs({.clock = &clock,
            .toasts = &toasts,
            .dialogs = &dialogs,
            .router = &router,
            .inOutSetting = &inOut,
            .events = &events});
    }
    ~InOutScreenRig()
    {
        // Dialogs go first, while the scene that draws them still exists. The loop ends because
        // dismissing removes the top dialog.
        while (dialogs.topDialog())
            dialogs.topDialog()->dismiss();
        screen.root.reset();
        QmlScreenFixture::settle();
        // The predicate is never true, so this is a plain wait of up to 100 ms. It gives requests
        // still under way time to finish before the streamer stops.
        waitForFake([] { return false; }, std::chrono::milliseconds(100));
        streamer.fake.stop();
    }

    // Takes its busy flag and connection getter from the base rig, which is constructed before the
    // members of this struct.
    InOutSettingUseCases inOut{
        {.services = appDioServices(), .busy = busy, .connection = connectionGetter()}};
    EventController events;
    ToastBloc toasts{clock};
    DialogService dialogs;
    UrlRouter router{createAppRouteTable(), u"/setting"_s, {}};
    // Declared after the services it is handed, so it is destroyed before them. The fixture with
    // the scene comes later still and goes first.
    DeviceSettingsScreens screens;
    QmlScreenFixture screen{u"in_out_"_s, clock};

    // Loads the scene and waits for the page's first load. Returns null when the QML does not
    // load, when the page has no view, or when loading does not end in time with a grid to show.
    // Without a pane the page fills the window.
    InOutCommonView *open(QSize size = {1280, 1000}, std::optional<QRect> pane = {})
    {
        // Both are required properties of the scene, so they must be there when it is created and
        // cannot be set later.
        QVariantMap properties{{u"deviceSettingsScreens"_s, QVariant::fromValue(&screens)},
            {u"dialogs"_s, QVariant::fromValue(&dialogs)}};
        if (pane)
            properties.insert(u"pane"_s, QRectF(*pane));
        QQuickItem *scene
            = screen.loadText(PageWithDialogs, QUrl(u"in_out_scene.qml"_s), properties, size);
        if (!scene)
            return nullptr;
        auto *view = screen.find(u"inOutPage"_s)->property("view").value<InOutCommonView *>();
        // Ready means no longer loading and a grid that is not empty. The test with the refused
        // read also passes through here, so a failed read has to meet both conditions too.
        if (!view || !waitForFake([view] {
                QmlScreenFixture::settle();
                return !view->bloc()->state().isLoading
                    && !view->bloc()->state().iconGrid.isEmpty();
            }))
            return nullptr;
        QmlScreenFixture::settle();
        return view;
    }
    [[nodiscard]] int count(const QString &path) const
    {
        // Counts from the start of the rig, so the reads made while opening are included. The cast
        // to int lets QCOMPARE take plain literals, as it wants both sides of one type.
        return int(streamer.fake.requestsTo(path).size());
    }
    // The tile titled `title`.
    QQuickItem *tile(const QString &title)
    {
        // Matches the title as displayed, after placeholders are replaced. It searches anew at
        // each call; a pointer kept over a state change may belong to a tile that is no longer
        // shown.
        return screen.findWhere([&title](QQuickItem *item) {
            return item->objectName() == u"inOutIconTile"_s
                && item->property("title").toString() == title;
        });
    }
    void click(QQuickItem *item)
    {
        // A tile of 100 by 80 at (200, 300) is clicked at (250, 340). The click goes through the
        // window, so an item lying over the tile would get it instead.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, centre.toPoint());
        QmlScreenFixture::settle();
    }
    // The dialogs' texts are made when they open: in English for the grabs.
    struct English
    {
        // Installs the translator for the whole application. Tests create this after the rig, so
        // it is destroyed while the rig's engine still exists.
        explicit English(QQmlEngine &engine)
            : translator(installAppTranslations(&engine, AppLocale(u"en"_s, u"US"_s)))
        { }
        ~English() { QCoreApplication::removeTranslator(translator); }
        AppTranslator *translator;
    };
    // Also true at once when a dialog is already open, so it tells of a new dialog only if none
    // was open before.
    [[nodiscard]] bool dialogOpens()
    {
        return waitForFake([this] {
            QmlScreenFixture::settle();
            return dialogs.topDialog() != nullptr;
        });
    }
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Each test builds its own rig, so the streamer state, request counts, toasts and dialogs start
// fresh and the tests do not depend on their order.
class InOutScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The TK720's inputs and outputs, the current input lit; a tap selects another input.
    void tk720GridSelectsAnInput()
    {
        InOutScreenRig rig(u"TK720"_s);
        // With this value the optical input is the current one, which is why the OPT IN tile is
        // expected to be lit below.
        rig.state().funcMode = 2;
        rig.state().outputMode = 4;
        rig.state().internalMode = u"1,1,0,0"_s;
        InOutCommonView *view = rig.open();
        QVERIFY(view);
        QVERIFY(rig.count(u"/in.out.mode.get"_s) >= 1);
        QVERIFY(rig.screen.visibleTexts().contains(u"INPUT"_s));
        QVERIFY(rig.screen.visibleTexts().contains(u"OUTPUT"_s));
        QQuickItem *optical = rig.tile(u"OPT IN"_s);
        QVERIFY(optical);
        // The same colour that the view rules give for the on state.
        QCOMPARE(optical->property("colour").value<QColor>(), QColor(0xB1, 0x86, 0x58));
        rig.screen.grab(u"tk720_grid"_s);
        QQuickItem *coax = rig.tile(u"COAX IN"_s);
        QVERIFY(coax);
        rig.click(coax);
        QVERIFY(waitForFake([&] { return rig.count(u"/input.mode.set"_s) == 1; }));
        // The fallback of -1 turns a missing field into a failed comparison with the value found.
        QCOMPARE(rig.receivedJson(u"/input.mode.set"_s).value("funcMode", -1), 130);
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            // Looked up at each poll, since the new state may have replaced the tile that was
            // clicked.
            QQuickItem *lit = rig.tile(u"COAX IN"_s);
            return lit && lit->property("colour").value<QColor>() == QColor(0xB1, 0x86, 0x58);
        }));
    }

    void tk721aShowsItsDeviceTile()
    {
        InOutScreenRig rig(u"TK721A"_s);
        rig.state().funcMode = 1;
        QVERIFY(rig.open({1700, 1100}));
        // The tile's title drops the last letter of the model: TK721A shows as TK721.
        QQuickItem *device = rig.tile(u"TK721"_s);
        QVERIFY(device);
        QQuickItem *line = rig.tile(u"LINE IN L"_s);
        QVERIFY(line);
        // On this model the line input shows its state by a different picture: funcMode 1 lights
        // LINE IN L, and COAX IN gets the off picture.
        QCOMPARE(line->property("imageName").toString(), u"phono_on.png"_s);
        QCOMPARE(rig.tile(u"COAX IN"_s)->property("imageName").toString(), u"phono_off.png"_s);
        rig.screen.grab(u"tk721a_grid"_s);
    }

    // Each model's grid in the settings pane of a window of the sizes a user has: every label
    // whole and clear of its neighbours. The TK720 also as the demo's streamer has it: the
    // optical input through the internal DAC, two USB DACs to pick.
    void gridTextsFitAtUserSizes_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("demo");
        // Gives one row for each model at each window size; the loop after it adds the demo rows,
        // for the TK720 only.
        for (const QString &model : {u"TK720"_s, u"TK721A"_s, u"TK650"_s, u"TK331"_s}) {
            for (const UserWindowSize &size : UserWindowSizes) {
                QTest::addRow("%s %s", qPrintable(model), size.name)
                    << model << size.window << false;
            }
        }
        for (const UserWindowSize &size : UserWindowSizes)
            QTest::addRow("TK720 demo %s", size.name) << u"TK720"_s << size.window << true;
    }
    void gridTextsFitAtUserSizes()
    {
        QFETCH(QString, model);
        QFETCH(QSize, window);
        QFETCH(bool, demo);
        InOutScreenRig rig(model);
        rig.state().funcMode = 1;
        if (demo) {
            rig.state().funcMode = 2;
            rig.state().outputMode = 4;
            rig.state().internalMode = u"1,1,0,0"_s;
            rig.state().usbDacs
                = {wireDac(u"Studio DAC One"_s, 4097), wireDac(u"Desk DAC Mini"_s, 4098)};
        }
        // The page is laid out at the width of the settings pane, not of the window. Labels that
        // fit the whole window could still be cut there.
        QVERIFY(rig.open(window, settingsPaneRect(window)));
        // Grabbed before the check, so the picture exists when the check fails.
        rig.screen.grab(u"%1_%2x%3"_s.arg(model).arg(window.width()).arg(window.height()));
        // Joins two kinds of fault, labels badly laid out and titles that read as one, so a
        // failure lists them together.
        const QStringList faults = textLayoutFaultsInEnglish(rig.screen.engine, rig.screen.window)
            + titlesRunTogether(rig.screen.window.contentItem());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The USB output opens the picker once, on the current DAC; confirming sends it.
    void usbOutputOpensTheDacPicker()
    {
        InOutScreenRig rig(u"TK720"_s);
        // Output 3 is the USB one. Only with it as the current output does the tile carry the
        // DAC's name; otherwise it would read USB and the lookup below would find nothing.
        rig.state().outputMode = 3;
        rig.state().usbDacs = {wireDac(u"Alpha DAC"_s, 1), wireDac(u"Beta DAC"_s, 2)};
        rig.state().currentDac = wireDac(u"Beta DAC"_s, 2);
        InOutCommonView *view = rig.open();
        QVERIFY(view);
        QQuickItem *usb = rig.tile(u"Beta DAC"_s);
        QVERIFY(usb);
        const InOutScreenRig::English english(rig.screen.engine);
        rig.click(usb);
        QVERIFY(rig.dialogOpens());
        QCOMPARE(rig.count(u"/usb.dac.get"_s), 1);
        // openCount() is a running total, so it would also show a second picker that opened and
        // closed again, which topDialog() cannot.
        QCOMPARE(rig.dialogs.openCount(), 1);
        // A new state with the picker still open opens no second one.
        view->bloc()->add(InOutCommonLoadEvent{});
        // One read came from opening the page and the second from the event just added.
        QVERIFY(waitForFake([&] { return rig.count(u"/in.out.mode.get"_s) >= 2; }));
        QmlScreenFixture::settle();
        QCOMPARE(rig.dialogs.openCount(), 1);
        rig.screen.grab(u"usb_dac_picker"_s);
        OrviaDialogRequest *picker = rig.dialogs.topDialog();
        // Value 0 is the entry ahead of the DACs, so 1 is Alpha DAC and 2 is Beta DAC. The current
        // one is Beta, so choosing 1 shows that the selection is sent and not the DAC already in
        // use.
        picker->select(1);
        picker->confirm();
        QVERIFY(waitForFake([&] { return rig.count(u"/usb.dac.set"_s) == 1; }));
        QCOMPARE(
            rig.receivedJson(u"/usb.dac.set"_s).at("usbDacItem").at("mProductName"), "Alpha DAC");
    }

    // A DAC name a hostile streamer sends (long, with markup) stays within its tile: no two
    // tiles overlap, and the markup is shown as text.
    void aLongDacNameStaysInItsTile_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addRow("TK720") << u"TK720"_s;
        QTest::addRow("TK721A") << u"TK721A"_s;
    }
    void aLongDacNameStaysInItsTile()
    {
        QFETCH(QString, model);
        InOutScreenRig rig(model);
        // 1212 characters: 11 with the markup and its space, then two runs of 600 with a space
        // between. The runs have no break inside, so wrapping at words alone cannot make them fit.
        const QString name = u"<b>DAC</b> "_s + QString(600, u'W') + u" "_s + QString(600, u'M');
        rig.state().outputMode = 3;
        rig.state().usbDacs = {wireDac(name, 1)};
        rig.state().currentDac = wireDac(name, 1);
        QVERIFY(rig.open({1280, 1000}));
        QList<QQuickItem *> tiles;
        (void)rig.screen.findWhere([&tiles](QQuickItem *item) {
            if (item->objectName() == u"inOutIconTile"_s && item->isVisible())
                tiles.append(item);
            return false;
        });
        // With fewer than two tiles the loops below would compare nothing and pass.
        QVERIFY(tiles.size() > 1);
        const auto sceneRect = [](QQuickItem *item) {
            return QRectF(item->mapToScene({0, 0}), item->size());
        };
        for (int i = 0; i < tiles.size(); ++i) {
            for (int j = i + 1; j < tiles.size(); ++j) {
                // Tiles that share only an edge do not intersect, so a grid without spacing would
                // pass. Titles are cut to 20 characters to keep the message readable.
                QVERIFY2(!sceneRect(tiles.at(i)).intersects(sceneRect(tiles.at(j))),
                    qPrintable(tiles.at(i)->property("title").toString().left(20) + u" / "_s
                        + tiles.at(j)->property("title").toString().left(20)));
            }
        }
        QQuickItem *label = rig.screen.findWhere(
            [&name](QQuickItem *item) { return item->property("text").toString() == name; });
        QVERIFY(label);
        // The item holds the name unchanged, tags included; the plain text format is what makes
        // them appear as characters and not as bold type.
        QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));
        rig.screen.grab(u"long_dac_name_"_s + model.toLower());
    }

    // A card's gear opens the output option page with the model and key, and the page's
    // return reloads; the USB gear on another output shows its toast and opens nothing.
    void gearsOpenTheOptionPages()
    {
        InOutScreenRig rig(u"TK720"_s);
        // An output other than USB, so the USB gear has no DAC to set up and answers with a toast.
        rig.state().outputMode = 4;
        InOutCommonView *view = rig.open();
        QVERIFY(view);
        QmlScreenFixture::settle();
        PageStackNavigator *stack = rig.router.branchNavigator(ShellBranchIndex::Setting);
        // Compared relative to this depth, so the test does not depend on how many pages the
        // branch starts with.
        const int depth = int(stack->pages().size());
        const int toastsBefore = rig.toasts.sequence();
        QQuickItem *usbGear = rig.screen.findWhere([](QQuickItem *item) {
            return item->objectName() == u"inOutIconGear"_s && item->isVisible();
        });
        QVERIFY(usbGear);
        rig.click(usbGear);
        QVERIFY(waitForFake([&] { return rig.toasts.sequence() == toastsBefore + 1; }));
        QCOMPARE(rig.toasts.message(), qtTrId("select_usb_dac"));
        QCOMPARE(int(stack->pages().size()), depth);

        // Taken before the option page opens, so the one extra read expected at the end can be put
        // down to the return from it.
        const int reads = rig.count(u"/in.out.mode.get"_s);
        view->tapGear(3);
        QmlScreenFixture::settle();
        QCOMPARE(int(stack->pages().size()), depth + 1);
        const RoutePage *top = stack->top();
        QCOMPARE(top->state.location, u"/setting/inout/output"_s);
        // The arguments travel as a variant. A variant of another type would yield default
        // arguments, so this comparison checks the type as well.
        QCOMPARE(top->state.extra.value<OutputSubSettingArgs>(),
            (OutputSubSettingArgs{.modelCode = u"TK720"_s, .subType = u"tk720_1"_s}));
        rig.router.pop();
        QVERIFY(waitForFake([&] { return rig.count(u"/in.out.mode.get"_s) == reads + 1; }));
    }

    // The holder's toast shows once: the view hands it back, and later states do not repeat it.
    // A routing the streamer does not give says so, with a retry that reads it again; before,
    // the page showed its title over nothing.
    void aFailedReadSaysSoAndRetries()
    {
        InOutScreenRig rig(u"TK720"_s);
        rig.state().funcMode = 2;
        // Refuses only this path, and has to be set before open(), which makes the first read.
        rig.state().inOutRefused.insert(u"/in.out.mode.get"_s);
        InOutCommonView *view = rig.open();
        QVERIFY(view);
        // False for an item that does not exist as well as for one that is hidden, so it holds
        // whether the page creates its parts on demand or only hides them.
        const auto shown = [&rig](const QString &name) {
            QQuickItem *item = rig.screen.find(name);
            return item && item->isVisible();
        };
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            return shown(u"loadFailedRetry"_s);
        }));
        QVERIFY(view->failed());
        QVERIFY(shown(u"loadFailedMessage"_s));
        QVERIFY(!shown(u"inOutList"_s));
        rig.screen.grab(u"read_failed"_s);

        // Lifted before the click, or the retry would be refused too.
        rig.state().inOutRefused.clear();
        rig.click(rig.screen.find(u"loadFailedRetry"_s));
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            return shown(u"inOutList"_s) && rig.tile(u"OPT IN"_s);
        }));
        QVERIFY(!view->failed());
        QVERIFY(!shown(u"loadFailedRetry"_s));
        // The opening read and the one from the button: the page does not retry by itself.
        QCOMPARE(rig.count(u"/in.out.mode.get"_s), 2);
    }

    void holderToastShowsOnce()
    {
        InOutScreenRig rig(u"TK720"_s);
        // Puts the streamer on the USB input, from which a tap on the USB tile gives a toast
        // instead of the picker.
        rig.state().funcMode = 4;
        InOutCommonView *view = rig.open();
        QVERIFY(view);
        const int before = rig.toasts.sequence();
        QQuickItem *usb = rig.tile(u"USB"_s);
        QVERIFY(usb);
        rig.click(usb);
        QVERIFY(waitForFake([&] { return rig.toasts.sequence() == before + 1; }));
        QCOMPARE(rig.toasts.message(), qtTrId("usb_in_not_internal_dac"));
        // The key must be gone from the state before the reload; left in place, it could be shown
        // again with a later state.
        QVERIFY(waitForFake([&] { return !view->bloc()->state().toastMessageKey; }));
        view->reload();
        QVERIFY(waitForFake([&] { return rig.count(u"/in.out.mode.get"_s) >= 2; }));
        QmlScreenFixture::settle();
        QCOMPARE(rig.toasts.sequence(), before + 1);
        // The tap was turned down before the list of DACs was asked for.
        QCOMPARE(rig.count(u"/usb.dac.get"_s), 0);
    }

    // An output the model asks about: only a confirm sends the switch.
    void outputModeConfirmation()
    {
        InOutScreenRig rig(u"TK720"_s);
        rig.state().outputMode = 2;
        rig.state().internalMode = u"0,0,0,0"_s;
        QVERIFY(rig.open());
        QQuickItem *optical = rig.tile(u"OPT OUT"_s);
        QVERIFY(optical);
        const InOutScreenRig::English english(rig.screen.engine);
        rig.click(optical);
        QVERIFY(rig.dialogOpens());
        rig.screen.grab(u"output_mode_confirmation"_s);
        // The switch may go out on either of two paths, so both are summed: 0 while the dialog is
        // open, at least 1 after the confirm.
        QCOMPARE(rig.count(u"/output.mode.set"_s) + rig.count(u"/internal.set"_s), 0);
        rig.dialogs.topDialog()->confirm();
        QVERIFY(waitForFake(
            [&] { return rig.count(u"/output.mode.set"_s) + rig.count(u"/internal.set"_s) >= 1; }));
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            return rig.dialogs.topDialog() == nullptr;
        }));
    }
};

} // namespace orvia::test

using orvia::test::InOutScreenTest;
// The test class is defined in a .cpp file, so the moc output has to be included after it.
ORVIA_TEST(InOutScreenTest)
#include "in_out_screen_test.moc"
