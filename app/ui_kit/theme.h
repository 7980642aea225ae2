/*
 * Offers QML one singleton with the fixed colours, sizes, durations and shares the interface is
 * drawn with. Properties read static getters, so C++ can call the same getters without an
 * instance, and the object keeps no state of its own. Several properties may read one getter under
 * different names, so a new value there can move parts of the interface that the getter's name
 * does not mention. The properties are CONSTANT and have no change signal, so a binding would not
 * notice a value that changed at run time. Metric groups are returned by value, which is why their
 * headers are included in full rather than forward-declared.
 */
#pragma once

#include "ui_kit/theme_metrics_amp_setting.h"
#include "ui_kit/theme_metrics_card.h"
#include "ui_kit/theme_metrics_carousel.h"
#include "ui_kit/theme_metrics_cd.h"
#include "ui_kit/theme_metrics_content_card.h"
#include "ui_kit/theme_metrics_content_list.h"
#include "ui_kit/theme_metrics_detail_view.h"
#include "ui_kit/theme_metrics_device_search.h"
#include "ui_kit/theme_metrics_field.h"
#include "ui_kit/theme_metrics_genre_filter.h"
#include "ui_kit/theme_metrics_grid.h"
#include "ui_kit/theme_metrics_history_card.h"
#include "ui_kit/theme_metrics_home.h"
#include "ui_kit/theme_metrics_intro.h"
#include "ui_kit/theme_metrics_library.h"
#include "ui_kit/theme_metrics_menu.h"
#include "ui_kit/theme_metrics_more_sheet.h"
#include "ui_kit/theme_metrics_music.h"
#include "ui_kit/theme_metrics_player.h"
#include "ui_kit/theme_metrics_playlist_card.h"
#include "ui_kit/theme_metrics_playlist_edit.h"
#include "ui_kit/theme_metrics_queue.h"
#include "ui_kit/theme_metrics_radio.h"
#include "ui_kit/theme_metrics_remote.h"
#include "ui_kit/theme_metrics_screens.h"
#include "ui_kit/theme_metrics_search.h"
#include "ui_kit/theme_metrics_section.h"
#include "ui_kit/theme_metrics_services.h"
#include "ui_kit/theme_metrics_shell.h"
#include "ui_kit/theme_metrics_shortcut_card.h"
#include "ui_kit/theme_metrics_skeleton.h"
#include "ui_kit/theme_metrics_social_feed.h"
#include "ui_kit/theme_metrics_track_tile.h"
#include "ui_kit/theme_metrics_video_card.h"
#include "ui_kit/theme_metrics_vuruz_irido.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the kit and the screens, as the QML singleton Theme. Colours and sizes
// that a control draws with come from here, never from literals in QML.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // App-wide colours
    Q_PROPERTY(QColor brand READ brand CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor surface READ background CONSTANT)
    Q_PROPERTY(QColor textPrimary READ white CONSTANT)
    Q_PROPERTY(QColor textSecondary READ textSecondary CONSTANT)
    Q_PROPERTY(QColor divider READ divider CONSTANT)
    Q_PROPERTY(QColor appBarBackground READ background CONSTANT)
    Q_PROPERTY(QColor appBarForeground READ white CONSTANT)
    Q_PROPERTY(int appBarTitleSize READ appBarTitleSize CONSTANT)
    Q_PROPERTY(int buttonCursor READ buttonCursor CONSTANT)

    // Ink well
    Q_PROPERTY(QColor inkHighlight READ inkHighlight CONSTANT)
    Q_PROPERTY(QColor inkSplash READ inkSplash CONSTANT)
    Q_PROPERTY(int inkAnimationMs READ inkAnimationMs CONSTANT)

    // Dialogs
    Q_PROPERTY(QColor dialogSurface READ dialogSurface CONSTANT)
    Q_PROPERTY(QColor dialogSecondaryButton READ divider CONSTANT)
    Q_PROPERTY(QColor dialogBarrier READ dialogBarrier CONSTANT)
    Q_PROPERTY(int dialogRadius READ dialogRadius CONSTANT)
    Q_PROPERTY(int dialogMaxWidth READ dialogMaxWidth CONSTANT)
    Q_PROPERTY(int dialogInsetHorizontal READ dialogInsetHorizontal CONSTANT)
    Q_PROPERTY(int dialogInsetVertical READ dialogInsetVertical CONSTANT)
    Q_PROPERTY(int dialogPaddingSide READ dialogPaddingSide CONSTANT)
    Q_PROPERTY(int dialogPaddingTop READ dialogPaddingTop CONSTANT)
    Q_PROPERTY(int dialogPaddingBottom READ dialogPaddingSide CONSTANT)
    Q_PROPERTY(int dialogTitleSize READ dialogTitleSize CONSTANT)
    Q_PROPERTY(int dialogTitleSizeWithSubtitle READ dialogTitleSizeWithSubtitle CONSTANT)
    Q_PROPERTY(int dialogSubtitleSize READ dialogSubtitleSize CONSTANT)
    Q_PROPERTY(int dialogMessageSize READ dialogMessageSize CONSTANT)
    Q_PROPERTY(int dialogTitleGap READ dialogTitleGap CONSTANT)
    Q_PROPERTY(int dialogHeaderGap READ dialogHeaderGap CONSTANT)
    Q_PROPERTY(int dialogButtonsGap READ dialogButtonsGap CONSTANT)
    Q_PROPERTY(int dialogButtonRadius READ dialogButtonRadius CONSTANT)
    Q_PROPERTY(int dialogButtonPaddingVertical READ dialogTitleGap CONSTANT)
    Q_PROPERTY(int dialogButtonTextSize READ dialogButtonTextSize CONSTANT)
    Q_PROPERTY(int dialogButtonSpacing READ dialogButtonSpacing CONSTANT)

    // Picker rows
    Q_PROPERTY(int optionRowPaddingVertical READ optionRowPaddingVertical CONSTANT)
    Q_PROPERTY(int optionRowGap READ dialogButtonSpacing CONSTANT)
    Q_PROPERTY(int optionRowTextSize READ dialogButtonTextSize CONSTANT)
    Q_PROPERTY(int radioDotSize READ radioDotSize CONSTANT)
    Q_PROPERTY(int radioDotRing READ radioDotRing CONSTANT)
    Q_PROPERTY(int radioDotInner READ dialogButtonSpacing CONSTANT)
    Q_PROPERTY(qreal pickerListHeightShare READ pickerListHeightShare CONSTANT)
    Q_PROPERTY(int pickerLoadMoreDistance READ pickerLoadMoreDistance CONSTANT)

    // Progress dialogs
    Q_PROPERTY(int progressCountsSize READ dialogButtonTextSize CONSTANT)
    Q_PROPERTY(int progressGap READ progressGap CONSTANT)
    Q_PROPERTY(int getTrackBarWidth READ getTrackBarWidth CONSTANT)
    Q_PROPERTY(int getTrackBarHeight READ getTrackBarHeight CONSTANT)
    Q_PROPERTY(QColor getTrackBarTrack READ getTrackBarTrack CONSTANT)
    Q_PROPERTY(QColor getTrackBarStart READ getTrackBarStart CONSTANT)
    Q_PROPERTY(QColor getTrackBarEnd READ getTrackBarEnd CONSTANT)
    Q_PROPERTY(int syncBarHeight READ getTrackBarHeight CONSTANT)
    Q_PROPERTY(int syncBarRadius READ syncBarRadius CONSTANT)
    Q_PROPERTY(QColor syncBarTrack READ background CONSTANT)
    Q_PROPERTY(qreal syncRunnerShare READ syncRunnerShare CONSTANT)
    Q_PROPERTY(int syncRunnerMs READ syncRunnerMs CONSTANT)
    Q_PROPERTY(int syncHeaderSize READ dialogSubtitleSize CONSTANT)
    Q_PROPERTY(int syncCountsSize READ dialogSubtitleSize CONSTANT)
    Q_PROPERTY(int syncStatusSize READ dialogButtonTextSize CONSTANT)

    // Overlays
    Q_PROPERTY(QColor busyBarrier READ busyBarrier CONSTANT)
    Q_PROPERTY(int busyIndicatorSize READ busyIndicatorSize CONSTANT)
    Q_PROPERTY(int loadingStrokeWidth READ loadingStrokeWidth CONSTANT)
    Q_PROPERTY(int loadingSweepAngle READ loadingSweepAngle CONSTANT)
    Q_PROPERTY(int loadingTurnMs READ loadingTurnMs CONSTANT)
    Q_PROPERTY(QColor noticeScrim READ noticeScrim CONSTANT)
    // Failures shown inside a dialog (a download that did not work).
    Q_PROPERTY(QColor errorText READ errorText CONSTANT)
    // The veil over a radio card's picture (its opacity is Theme.radio's), and the cancel
    // button of the radio pickers.
    Q_PROPERTY(QColor radioVeil READ radioVeil CONSTANT)
    Q_PROPERTY(QColor radioCancel READ radioCancel CONSTANT)
    // The tallest the release notes of the update dialog grow before they scroll.
    Q_PROPERTY(int updateNotesMaxHeight READ updateNotesMaxHeight CONSTANT)
    Q_PROPERTY(int noticeScrimAnimationMs READ inkAnimationMs CONSTANT)
    Q_PROPERTY(qreal toastMaxWidthShare READ toastMaxWidthShare CONSTANT)
    Q_PROPERTY(int toastRadius READ toastRadius CONSTANT)
    Q_PROPERTY(int toastPaddingHorizontal READ toastPaddingHorizontal CONSTANT)
    Q_PROPERTY(int toastPaddingVertical READ toastPaddingVertical CONSTANT)
    Q_PROPERTY(int toastTextSize READ dialogMessageSize CONSTANT)
    Q_PROPERTY(int toastOffset READ toastOffset CONSTANT)

    // Cards
    Q_PROPERTY(int sourceBadgeOverhang READ sourceBadgeOverhang CONSTANT)

    // The full-screen picture viewer: its fade, the zoom of a pinch (up to) and of a wheel
    // step, the close button in its corner, and the page dots above its bottom edge.
    Q_PROPERTY(int viewerFadeMs READ inkAnimationMs CONSTANT)
    Q_PROPERTY(qreal viewerMaximumScale READ viewerMaximumScale CONSTANT)
    Q_PROPERTY(qreal viewerWheelScaleStep READ viewerWheelScaleStep CONSTANT)
    Q_PROPERTY(int viewerCloseInset READ viewerCloseInset CONSTANT)
    Q_PROPERTY(int viewerCloseIconSize READ viewerCloseIconSize CONSTANT)
    Q_PROPERTY(int viewerClosePadding READ dialogTitleGap CONSTANT)
    Q_PROPERTY(int viewerDotsBottom READ dialogInsetVertical CONSTANT)
    Q_PROPERTY(int viewerDotSlotWidth READ dialogButtonSpacing CONSTANT)
    Q_PROPERTY(int viewerDotSize READ getTrackBarHeight CONSTANT)
    Q_PROPERTY(qreal viewerDotIdleOpacity READ viewerDotIdleOpacity CONSTANT)
    // Its arrows (from the side edges, their square) and the move they start, the space left
    // free above and below the pictures, and the shown picture's dot (wider, in the accent).
    Q_PROPERTY(int viewerArrowInset READ viewerArrowInset CONSTANT)
    Q_PROPERTY(int viewerArrowSize READ viewerArrowSize CONSTANT)
    Q_PROPERTY(int viewerSlideMs READ viewerSlideMs CONSTANT)
    Q_PROPERTY(int viewerPageMargin READ viewerPageMargin CONSTANT)
    Q_PROPERTY(int viewerDotWidth READ viewerDotWidth CONSTANT)
    Q_PROPERTY(int viewerDotWideWidth READ viewerDotWideWidth CONSTANT)
    Q_PROPERTY(int viewerDotGap READ viewerDotGap CONSTANT)
    Q_PROPERTY(int viewerDotMs READ viewerDotMs CONSTANT)
    Q_PROPERTY(QColor viewerDotIdle READ viewerDotIdle CONSTANT)

    // Pictures: the fill and icon of a picture that could not load, the fill while one loads.
    Q_PROPERTY(QColor imageFallbackFill READ dialogSurface CONSTANT)
    Q_PROPERTY(QColor imageFallbackIcon READ imageFallbackIcon CONSTANT)
    Q_PROPERTY(QColor imageSkeleton READ getTrackBarTrack CONSTANT)
    Q_PROPERTY(int imageFallbackIconSize READ imageFallbackIconSize CONSTANT)
    // A loaded picture fades in.
    Q_PROPERTY(int imageFadeInMs READ imageFadeInMs CONSTANT)
    // The idle dots of a page indicator.
    Q_PROPERTY(QColor pageDotIdle READ pageDotIdle CONSTANT)

    // The streamer screens (search, manual connection, connection test, errors, splash)
    Q_PROPERTY(QColor devicePanel READ dialogSurface CONSTANT)
    Q_PROPERTY(QColor deviceCardBorder READ divider CONSTANT)
    Q_PROPERTY(QColor deviceFieldBackground READ deviceFieldBackground CONSTANT)
    Q_PROPERTY(QColor deviceDisabled READ deviceDisabled CONSTANT)
    Q_PROPERTY(QColor deviceBarrier READ deviceBarrier CONSTANT)
    Q_PROPERTY(QColor deviceConnectingBarrier READ busyBarrier CONSTANT)
    Q_PROPERTY(QColor deviceSecondaryButton READ divider CONSTANT)
    // Labels, outlines and the status of a streamer that is not known.
    Q_PROPERTY(QColor deviceNeutral READ deviceNeutral CONSTANT)
    Q_PROPERTY(QColor deviceOnline READ deviceOnline CONSTANT)
    Q_PROPERTY(QColor deviceOffline READ deviceOffline CONSTANT)
    Q_PROPERTY(QColor deviceDegraded READ deviceDegraded CONSTANT)
    // Where the "connecting" text's colour starts.
    Q_PROPERTY(QColor deviceConnectingStart READ imageFallbackIcon CONSTANT)

    // The pages that stand in for screens not built yet, and the not-found page.
    Q_PROPERTY(QColor placeholderBackground READ placeholderBackground CONSTANT)
    Q_PROPERTY(QColor placeholderSecondaryText READ placeholderSecondaryText CONSTANT)

    // The remote control: the panel, its cards (black, with dark grey headers), its tiles,
    // banner and volume cards (dark grey), their light grey texts, and the knob's idle inputs.
    Q_PROPERTY(QColor remotePanel READ remotePanel CONSTANT)
    Q_PROPERTY(QColor remoteCard READ remoteCard CONSTANT)
    Q_PROPERTY(QColor remoteTile READ remoteTile CONSTANT)
    Q_PROPERTY(QColor remoteLightText READ remoteLightText CONSTANT)
    Q_PROPERTY(QColor remoteIdle READ remoteIdle CONSTANT)

    // Kit metrics: the sizes of the kit's components, one value type per area
    // (Theme.card.radius, Theme.menu.itemHeight).
    Q_PROPERTY(orvia::CardMetrics card READ card CONSTANT)
    Q_PROPERTY(orvia::PlaylistCardMetrics playlistCard READ playlistCard CONSTANT)
    Q_PROPERTY(orvia::VideoCardMetrics videoCard READ videoCard CONSTANT)
    Q_PROPERTY(orvia::HistoryCardMetrics historyCard READ historyCard CONSTANT)
    Q_PROPERTY(orvia::ShortcutCardMetrics shortcutCard READ shortcutCard CONSTANT)
    Q_PROPERTY(orvia::TrackTileMetrics trackTile READ trackTile CONSTANT)
    Q_PROPERTY(orvia::ContentCardMetrics contentCard READ contentCard CONSTANT)
    Q_PROPERTY(orvia::FieldMetrics field READ field CONSTANT)
    Q_PROPERTY(orvia::SkeletonMetrics skeleton READ skeleton CONSTANT)
    Q_PROPERTY(orvia::MenuMetrics menu READ menu CONSTANT)
    Q_PROPERTY(orvia::MoreSheetMetrics moreSheet READ moreSheet CONSTANT)
    Q_PROPERTY(orvia::CarouselMetrics carousel READ carousel CONSTANT)
    Q_PROPERTY(orvia::GridMetrics grid READ grid CONSTANT)
    Q_PROPERTY(orvia::SectionMetrics section READ section CONSTANT)

    // Screen metrics: the sizes of the app's screens, one value per area (Theme.player.iconSize).
    Q_PROPERTY(orvia::PlayerMetrics player READ player CONSTANT)
    Q_PROPERTY(orvia::QueueMetrics queue READ queue CONSTANT)
    Q_PROPERTY(orvia::VideoQueueMetrics videoQueue READ videoQueue CONSTANT)
    Q_PROPERTY(orvia::ShellMetrics shell READ shell CONSTANT)
    Q_PROPERTY(orvia::DeviceSearchMetrics deviceSearch READ deviceSearch CONSTANT)
    Q_PROPERTY(orvia::DeviceErrorMetrics deviceError READ deviceError CONSTANT)
    Q_PROPERTY(orvia::ConnectionMetrics connection READ connection CONSTANT)
    Q_PROPERTY(orvia::PingTestMetrics pingTest READ pingTest CONSTANT)
    Q_PROPERTY(orvia::CdMetrics cd READ cd CONSTANT)
    Q_PROPERTY(orvia::RadioMetrics radio READ radio CONSTANT)
    Q_PROPERTY(orvia::ServicesMetrics services READ services CONSTANT)
    Q_PROPERTY(orvia::RemoteMetrics remote READ remote CONSTANT)
    Q_PROPERTY(orvia::AmpSettingMetrics ampSetting READ ampSetting CONSTANT)
    Q_PROPERTY(orvia::VuruzIridoMetrics vuruzIrido READ vuruzIrido CONSTANT)
    Q_PROPERTY(orvia::SearchMetrics search READ search CONSTANT)
    // The VuruzIrido edit view's actions while nothing is selected.
    Q_PROPERTY(QColor vuruzIridoActionOff READ vuruzIridoActionOff CONSTANT)
    Q_PROPERTY(orvia::IntroMetrics intro READ intro CONSTANT)
    Q_PROPERTY(orvia::GenreFilterMetrics genreFilter READ genreFilter CONSTANT)
    Q_PROPERTY(orvia::ContentListMetrics contentList READ contentList CONSTANT)
    Q_PROPERTY(orvia::MusicMetrics music READ music CONSTANT)
    Q_PROPERTY(orvia::DetailViewMetrics detailView READ detailView CONSTANT)
    Q_PROPERTY(orvia::ScreenMetrics screens READ screens CONSTANT)
    Q_PROPERTY(orvia::PlaylistEditMetrics playlistEdit READ playlistEdit CONSTANT)
    Q_PROPERTY(orvia::LibraryMetrics library READ library CONSTANT)
    Q_PROPERTY(orvia::HomeMetrics home READ home CONSTANT)
    Q_PROPERTY(orvia::SocialFeedMetrics socialFeed READ socialFeed CONSTANT)

public:
    // The default parent keeps the class default-constructible, which the QML engine needs to
    // create a QML_SINGLETON that has no static create() function. Each engine makes its own
    // instance; the values agree between them because the getters are static.
    explicit Theme(QObject *parent = nullptr);
    ~Theme() override;

    // Accents inside the metric structs do not follow this colour: AmpSettingMetrics::accent, for
    // one, is a literal of its own and has to be changed separately.
    static QColor brand();
    // Read by four properties: background, surface, appBarBackground and syncBarTrack. To give one
    // of them another colour, add a getter for it and change its READ, or the page, the bars and
    // the sync track all change together.
    static QColor background();
    // Has no property called white; QML sees it as textPrimary and appBarForeground.
    static QColor white();
    static QColor textSecondary();
    // More than a line colour: dialogSecondaryButton, deviceSecondaryButton and deviceCardBorder
    // read it too, so a fainter divider also makes those buttons and borders fainter.
    static QColor divider();
    static int appBarTitleSize() { return 20; }
    // Returned as int because the property is declared int; the Qt::CursorShape enumerator
    // converts implicitly, and QML can assign the number to a cursorShape.
    static int buttonCursor() { return Qt::PointingHandCursor; }

    static QColor inkHighlight();
    static QColor inkSplash();
    // In milliseconds. Also the length of the notice scrim's animation and of the picture viewer's
    // fade, through noticeScrimAnimationMs and viewerFadeMs.
    static int inkAnimationMs() { return 200; }

    // Also the panel of the streamer screens (devicePanel) and the fill behind a picture that
    // failed to load (imageFallbackFill).
    static QColor dialogSurface();
    static QColor dialogBarrier();
    static int dialogRadius() { return 16; }
    // An upper limit, to be read with the insets: with 40 kept free on both sides, a dialog
    // reaches 400 once the window is 480 wide. In a window 360 wide, 280 would be left.
    static int dialogMaxWidth() { return 400; }
    static int dialogInsetHorizontal() { return 40; }
    // Also the distance of the viewer's page dots from the bottom edge (viewerDotsBottom), so
    // moving dialogs away from the window edge lifts the dots as well.
    static int dialogInsetVertical() { return 24; }
    // Serves dialogPaddingBottom too, while the top has its own, larger value. At the full width
    // of 400, padding of 16 on both sides leaves 368 for the content.
    static int dialogPaddingSide() { return 16; }
    static int dialogPaddingTop() { return 24; }
    static int dialogTitleSize() { return 16; }
    // Used in place of dialogTitleSize() when a subtitle follows. The subtitle is 16, the same as
    // a title standing alone, so the title needs these 2 extra to stay the larger of the two.
    static int dialogTitleSizeWithSubtitle() { return 18; }
    // Also sizes the header and the counts of the sync dialog (syncHeaderSize, syncCountsSize).
    static int dialogSubtitleSize() { return 16; }
    // Toast text reads this as well, through toastTextSize.
    static int dialogMessageSize() { return 12; }
    // A gap by name, but also a padding: dialogButtonPaddingVertical and viewerClosePadding read
    // it. Raising it makes dialog buttons taller and the viewer's close button larger.
    static int dialogTitleGap() { return 8; }
    static int dialogHeaderGap() { return 16; }
    static int dialogButtonsGap() { return 24; }
    static int dialogButtonRadius() { return 10; }
    // Shared with the picker rows (optionRowTextSize), the progress counts (progressCountsSize)
    // and the sync status (syncStatusSize).
    static int dialogButtonTextSize() { return 14; }
    // Read for four unrelated measures: the space between dialog buttons, optionRowGap, the inner
    // dot of a radio mark (radioDotInner) and the viewer's dot slot (viewerDotSlotWidth). A wider
    // button spacing therefore also enlarges the radio dot, which must still fit inside its ring.
    static int dialogButtonSpacing() { return 12; }

    static int optionRowPaddingVertical() { return 13; }
    // Outer size of the radio mark. Less the ring of 2 on both sides, 19 remain for the inner dot
    // of 12, which leaves 3.5 around it. Keep this above 2 * radioDotRing() +
    // dialogButtonSpacing(), or the dot touches the ring.
    static int radioDotSize() { return 23; }
    static int radioDotRing() { return 2; }
    // A fraction, not a pixel size, so it has to be multiplied by a height: 0.3 of 800 gives a
    // list 240 high.
    static qreal pickerListHeightShare() { return 0.3; }
    // A picker whose rows come in pages: a shorter list, the next page asked this far from its end.
    static qreal pagedPickerListHeightShare() { return 0.28; }
    // A distance in the scrolled content, not a share. With 2000 of content the next page is due
    // once the lower end of the visible part passes 1600. A larger value asks earlier; one near
    // zero would let the user reach the end before the rows arrive.
    static int pickerLoadMoreDistance() { return 400; }

    static int progressGap() { return 15; }
    static int getTrackBarWidth() { return 250; }
    // Three drawings share it: this bar, the sync bar (syncBarHeight) and the viewer's dots
    // (viewerDotSize). It is also tied to syncBarRadius(), which rounds the ends of the sync bar.
    static int getTrackBarHeight() { return 6; }
    // Also the fill shown while a picture loads, as imageSkeleton.
    static QColor getTrackBarTrack();
    static QColor getTrackBarStart();
    static QColor getTrackBarEnd();
    // Half the sync bar's height of 6 is 3, so a radius of 4 already gives fully round ends. Were
    // the bar made higher than 8, the ends would turn into rounded corners unless this grew with
    // it.
    static int syncBarRadius() { return 4; }
    // The runner's length as a fraction of the bar, so it scales with it: 0.3 of a bar 250 wide is
    // 75.
    static qreal syncRunnerShare() { return 0.3; }
    // In milliseconds, independent of the bar's width, so the runner moves faster on a wider bar.
    static int syncRunnerMs() { return 1500; }

    // Also dims the streamer screens while a connection is made, as deviceConnectingBarrier;
    // deviceBarrier() is a separate and much darker colour.
    static QColor busyBarrier();
    static int busyIndicatorSize() { return 50; }
    static int loadingStrokeWidth() { return 4; }
    // In degrees: 270 of 360 leaves a quarter of the ring open, and that gap is what makes the
    // turning visible. At 360 the ring would look still.
    static int loadingSweepAngle() { return 270; }
    // Milliseconds for one full turn; a smaller number spins faster.
    static int loadingTurnMs() { return 900; }
    static QColor noticeScrim();
    static QColor errorText();
    // Opaque, since QColor(r, g, b) sets alpha to 255. The translucency has to come from the
    // opacity of the item that uses it; drawn without one, it hides the picture completely.
    static QColor radioVeil() { return QColor(0, 0, 0); }
    // Equal to deviceDisabled() in value, but not linked to it.
    static QColor radioCancel() { return QColor(0x55, 0x55, 0x55); }
    static int updateNotesMaxHeight() { return 480; }
    // A fraction of the available width, so long messages wrap or are cut before they reach the
    // edges. In a window 500 wide the toast may be 400, and with padding of 20 on both sides 360
    // of that is left for text.
    static qreal toastMaxWidthShare() { return 0.8; }
    static int toastRadius() { return 20; }
    static int toastPaddingHorizontal() { return 20; }
    static int toastPaddingVertical() { return 10; }
    static int toastOffset() { return 100; }

    // CardMetrics::badgeOverhang holds the same 5 separately, for Theme.card. Change both if
    // badges are to stand out equally far wherever they are drawn.
    static int sourceBadgeOverhang() { return 5; }

    // The upper limit of the zoom factor, where 1 is the unzoomed picture. Wheel steps do not land
    // on it exactly, so a zoom has to be clamped to it.
    static qreal viewerMaximumScale() { return 5; }
    // A factor, not an amount to add: steps multiply, so zooming feels even at any scale. From 1,
    // sixteen steps give about 4.59 and the seventeenth would give about 5.05, past
    // viewerMaximumScale(). Zooming out divides by it; a value of 1 would make the wheel do
    // nothing.
    static qreal viewerWheelScaleStep() { return 1.1; }
    static int viewerCloseInset() { return 4; }
    // With the padding of 8 that viewerClosePadding takes from dialogTitleGap(), the button is 28
    // + 2 * 8 = 44 square. Placed 4 from the corner, it covers the first 48 of both edges.
    static int viewerCloseIconSize() { return 28; }
    static qreal viewerDotIdleOpacity() { return 0.38; }
    // With the arrow's square of 50, an arrow takes up the first 66 from its side edge.
    static int viewerArrowInset() { return 16; }
    static int viewerArrowSize() { return 50; }
    static int viewerSlideMs() { return 280; }
    // Kept free both above and below, so a window 720 high leaves 600 for the picture. The dots
    // need that room: they start 24 above the bottom edge and are 6 high, so they end at 30, clear
    // of the picture. A margin under 30 would let them overlap it.
    static int viewerPageMargin() { return 60; }
    static int viewerDotWidth() { return 8; }
    // Twice the idle width, so the row's total stays the same whichever picture is shown. Three
    // pictures take 16 + 8 + 8 and two gaps of 3, 38 in all.
    static int viewerDotWideWidth() { return 16; }
    static int viewerDotGap() { return 3; }
    // In milliseconds, shorter than the slide of 280, so a dot that starts to change together with
    // the slide settles first.
    static int viewerDotMs() { return 200; }
    // Opaque grey; any fading has to come from an opacity such as viewerDotIdleOpacity().
    static QColor viewerDotIdle() { return QColor(0x80, 0x80, 0x80); }

    // Also the colour the "connecting" text starts from, as deviceConnectingStart.
    static QColor imageFallbackIcon();
    static int imageFallbackIconSize() { return 28; }
    static int imageFadeInMs() { return 150; }
    static QColor pageDotIdle();
    static QColor deviceFieldBackground();
    static QColor deviceDisabled();
    static QColor deviceBarrier();
    // Stands for a streamer whose state is not known, so it must stay distinct from the online,
    // offline and degraded colours. remoteIdle() has the same value as a literal of its own.
    static QColor deviceNeutral();
    static QColor deviceOnline();
    static QColor deviceOffline();
    static QColor deviceDegraded();
    static QColor placeholderBackground();
    static QColor placeholderSecondaryText();
    static QColor remotePanel();
    // Plain Qt black rather than app_colors::Black, so the remote's cards stay black even if the
    // app's background() is changed.
    static QColor remoteCard() { return QColor(Qt::black); }
    static QColor remoteTile();
    static QColor remoteLightText();
    static QColor remoteIdle();

    // Kit metrics
    static CardMetrics card() { return {}; }
    // As with the other metric getters, the empty braces value-initialise the struct, so its sizes
    // are the default member initialisers in its own header. The caller gets a copy: changing a
    // field of it in C++ does not affect later reads. To change a size, edit the struct's header,
    // not this class.
    static PlaylistCardMetrics playlistCard() { return {}; }
    static VideoCardMetrics videoCard() { return {}; }
    static HistoryCardMetrics historyCard() { return {}; }
    static ShortcutCardMetrics shortcutCard() { return {}; }
    static TrackTileMetrics trackTile() { return {}; }
    static ContentCardMetrics contentCard() { return {}; }
    static FieldMetrics field() { return {}; }
    static SkeletonMetrics skeleton() { return {}; }
    static MenuMetrics menu() { return {}; }
    static MoreSheetMetrics moreSheet() { return {}; }
    static CarouselMetrics carousel() { return {}; }
    static GridMetrics grid() { return {}; }
    static SectionMetrics section() { return {}; }

    // Screen metrics
    static PlayerMetrics player() { return {}; }
    static QueueMetrics queue() { return {}; }
    static VideoQueueMetrics videoQueue() { return {}; }
    static ShellMetrics shell() { return {}; }
    static DeviceSearchMetrics deviceSearch() { return {}; }
    static DeviceErrorMetrics deviceError() { return {}; }
    static ConnectionMetrics connection() { return {}; }
    static PingTestMetrics pingTest() { return {}; }
    static CdMetrics cd() { return {}; }
    static RadioMetrics radio() { return {}; }
    static ServicesMetrics services() { return {}; }
    static RemoteMetrics remote() { return {}; }
    // For example, Theme.ampSetting.popupMaxWidth builds an AmpSettingMetrics here and reads 800
    // from its initialiser.
    static AmpSettingMetrics ampSetting() { return {}; }
    static VuruzIridoMetrics vuruzIrido() { return {}; }
    static SearchMetrics search() { return {}; }
    // A single colour beside the struct from vuruzIrido(), so QML reads it as
    // Theme.vuruzIridoActionOff and not as a member of Theme.vuruzIrido. It has the value of
    // imageFallbackIcon() but does not follow it.
    static QColor vuruzIridoActionOff() { return QColor(0xB3, 0xB3, 0xB3); }
    static IntroMetrics intro() { return {}; }
    static GenreFilterMetrics genreFilter() { return {}; }
    static ContentListMetrics contentList() { return {}; }
    static MusicMetrics music() { return {}; }
    static DetailViewMetrics detailView() { return {}; }
    static ScreenMetrics screens() { return {}; }
    static PlaylistEditMetrics playlistEdit() { return {}; }
    static LibraryMetrics library() { return {}; }
    static HomeMetrics home() { return {}; }
    static SocialFeedMetrics socialFeed() { return {}; }

private:
    // QObject already rules out copying; this states it for Theme itself and covers moves too.
    // Code that needs a value should call the static getters instead of holding a Theme.
    Q_DISABLE_COPY_MOVE(Theme)
};

} // namespace orvia
