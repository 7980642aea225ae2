#pragma once

// The window's own sizes, from the runner that opens it.
#include "../../runner/window_placement.h"
#include "child_items.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/features/shell/bloc/shell_style.h"
#include "orvia_one/shared/settings/settings_style.h"
#include "ui_kit/orvia_card_metrics.h"
#include "ui_kit/theme_metrics_shell.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QStringList>

#include <array>
#include <functional>

namespace orvia::test {

// The window sizes a user has: the main window's minimum and the size it opens at.
struct UserWindowSize
{
    const char *name;
    QSize window;
};

inline constexpr std::array<UserWindowSize, 2> UserWindowSizes{{
    {"minimum", {runner::MinimumWindowWidth, runner::MinimumWindowHeight}},
    {"default", {runner::DefaultWindowWidth, runner::DefaultWindowHeight}},
}};

// The room the shell leaves a branch's page in a window of `window`: beside the side
// navigation, under the header, over the mini player, within the side gaps unless the page
// runs to the edges itself (`gutters` false).
inline QSize shellContentSize(QSize window, bool gutters = true)
{
    const int gap = gutters ? OrviaCardMetrics::contentGapOf(window.width()) : 0;
    return {window.width() - ShellMetrics{}.sideNavWidthFor(window.width()) - 2 * gap,
        window.height() - ShellStyle::headerHeight() - ShellStyle::miniPlayerHeight()};
}

// Where a settings pane lies in a window of `window`: beside the side navigation, the shell's
// gap and the settings sidebar, within the panel's margins, under the header.
inline QRect settingsPaneRect(QSize window)
{
    const QSize content = shellContentSize(window);
    const int left = ShellMetrics{}.sideNavWidthFor(window.width())
        + OrviaCardMetrics::contentGapOf(window.width()) + SettingsStyle::sidebarWidth()
        + SettingsStyle::panelMargin();
    return {left, ShellStyle::headerHeight(),
        content.width() - SettingsStyle::sidebarWidth() - 2 * SettingsStyle::panelMargin(),
        content.height()};
}

inline QSize settingsPaneSize(QSize window)
{
    return settingsPaneRect(window).size();
}

// Where a text item paints its glyphs, in its own coordinates: its content box placed by its
// alignment. Without eliding a text paints past its width and height when they are too small
// for it (a fixed width, a long word), which is what this rectangle shows.
inline QRectF paintedTextRect(const QQuickItem *text)
{
    const qreal contentWidth = text->property("contentWidth").toReal();
    const qreal contentHeight = text->property("contentHeight").toReal();
    const int horizontal = text->property("effectiveHorizontalAlignment").toInt();
    const int vertical = text->property("verticalAlignment").toInt();
    qreal x = 0;
    if (horizontal & Qt::AlignHCenter)
        x = (text->width() - contentWidth) / 2;
    else if (horizontal & Qt::AlignRight)
        x = text->width() - contentWidth;
    qreal y = 0;
    if (vertical & Qt::AlignVCenter)
        y = (text->height() - contentHeight) / 2;
    else if (vertical & Qt::AlignBottom)
        y = text->height() - contentHeight;
    return {x, y, contentWidth, contentHeight};
}

// Where a text item paints its words, in its own coordinates, its padding counted: a title drawn
// with a left padding begins that far inside its item, which is where a user sees it begin.
inline QRectF paintedWordsRect(const QQuickItem *text)
{
    const qreal left = text->property("leftPadding").toReal();
    const qreal right = text->property("rightPadding").toReal();
    const qreal top = text->property("topPadding").toReal();
    const qreal bottom = text->property("bottomPadding").toReal();
    const qreal contentWidth = text->property("contentWidth").toReal();
    const qreal contentHeight = text->property("contentHeight").toReal();
    const int horizontal = text->property("effectiveHorizontalAlignment").toInt();
    const int vertical = text->property("verticalAlignment").toInt();
    const qreal innerWidth = text->width() - left - right;
    const qreal innerHeight = text->height() - top - bottom;
    qreal x = left;
    if (horizontal & Qt::AlignHCenter)
        x += (innerWidth - contentWidth) / 2;
    else if (horizontal & Qt::AlignRight)
        x += innerWidth - contentWidth;
    qreal y = top;
    if (vertical & Qt::AlignVCenter)
        y += (innerHeight - contentHeight) / 2;
    else if (vertical & Qt::AlignBottom)
        y += innerHeight - contentHeight;
    return {x, y, contentWidth, contentHeight};
}

// How far the app bar's title of `page` begins from the page's left edge (-1 without one). A page
// of the shell's content area starts where the shell's side gap ends, so its title begins at the
// bar's own title spacing.
inline qreal appBarTitleInset(const QQuickItem *page)
{
    const std::function<const QQuickItem *(const QQuickItem *)> find
        = [&](const QQuickItem *item) -> const QQuickItem * {
        if (item->objectName() == QStringLiteral("appBarTitle") && item->isVisible())
            return item;
        for (const QQuickItem *child : childItemsOf(item)) {
            if (const QQuickItem *found = find(child))
                return found;
        }
        return nullptr;
    };
    const QQuickItem *title = find(page);
    return title ? title->mapToItem(page, QPointF(0, 0)).x() : -1;
}

// The faults of the texts a user sees in `window`: a text painted beyond the item that clips it
// (or the window), so that part of it is cut off, or stopped short without an ellipsis, and two
// texts painted over each other. A list or flickable shows what lies beyond its view by scrolling:
// along an axis it scrolls, a text is neither cut by it nor by anything around it, and texts inside
// it are compared where they lie in its content, scrolled into view or not. Each fault names the
// texts, where they are painted and in which item, to find them by.
inline QStringList textLayoutFaults(QQuickWindow &window)
{
    // Half a pixel and a little more: antialiased edges of neighbours that touch.
    constexpr qreal Slack = 1.5;
    constexpr qreal Far = 1e9;
    struct Shown
    {
        QQuickItem *item;
        const QQuickItem *scroller; // the innermost flickable that scrolls it, or null
        QRectF painted; // in the window
        QRectF visible; // the part inside every clipping item
    };
    QList<Shown> shown;
    QStringList faults;

    const auto describe = [](const QQuickItem *item, const QRectF &rect) {
        QString where;
        for (const QQuickItem *around = item->parentItem(); around; around = around->parentItem()) {
            if (!around->objectName().isEmpty()) {
                where = QStringLiteral(" in ") + around->objectName();
                break;
            }
        }
        return QStringLiteral("\"%1\" at %2,%3 %4x%5%6")
            .arg(item->property("text").toString().left(40))
            .arg(rect.x(), 0, 'f', 0)
            .arg(rect.y(), 0, 'f', 0)
            .arg(rect.width(), 0, 'f', 0)
            .arg(rect.height(), 0, 'f', 0)
            .arg(where);
    };

    const QRectF windowRect(QPointF(0, 0), window.size());
    const std::function<void(QQuickItem *, QRectF, QRectF, const QQuickItem *)> walk
        = [&](QQuickItem *item, QRectF clip, QRectF seen, const QQuickItem *scroller) {
              if (!item->isVisible() || item->opacity() <= 0.0)
                  return;
              const QRectF box = item->mapRectToScene(item->boundingRect());
              if (item->clip())
                  clip = clip.intersected(box);
              if (item->clip() || item->inherits("QQuickFlickable"))
                  seen = seen.intersected(box);
              if (item->inherits("QQuickFlickable")) {
                  const bool sideways
                      = item->property("contentWidth").toReal() > item->width() + Slack;
                  const bool upright
                      = item->property("contentHeight").toReal() > item->height() + Slack;
                  if (sideways) {
                      clip.setLeft(-Far);
                      clip.setRight(Far);
                  }
                  if (upright) {
                      clip.setTop(-Far);
                      clip.setBottom(Far);
                  }
                  if (sideways || upright)
                      scroller = item;
              }
              if (item->inherits("QQuickText")
                  && !item->property("text").toString().trimmed().isEmpty()) {
                  const QRectF painted = item->mapRectToScene(paintedTextRect(item));
                  const QRectF inside = painted.intersected(clip);
                  // A text that stops short of its end without an ellipsis (a line limit
                  // without eliding) is cut too.
                  const bool stopsShort = item->property("truncated").toBool()
                      && item->property("elide").toInt() == Qt::ElideNone;
                  if (stopsShort || inside.width() < painted.width() - Slack
                      || inside.height() < painted.height() - Slack)
                      faults.append(QStringLiteral("cut: ") + describe(item, painted));
                  shown.append({item, scroller, painted, painted.intersected(seen)});
              }
              for (QQuickItem *child : childItemsOf(item))
                  walk(child, clip, seen, scroller);
          };
    walk(window.contentItem(), windowRect, windowRect, nullptr);

    for (qsizetype i = 0; i < shown.size(); ++i) {
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            const bool together = shown[i].scroller && shown[i].scroller == shown[j].scroller;
            const QRectF common = together ? shown[i].painted.intersected(shown[j].painted)
                                           : shown[i].visible.intersected(shown[j].visible);
            if (common.width() > Slack && common.height() > Slack)
                faults.append(QStringLiteral("over each other: ")
                    + describe(shown[i].item, shown[i].painted) + QStringLiteral(" and ")
                    + describe(shown[j].item, shown[j].painted));
        }
    }
    return faults;
}

// The same faults with the texts in English, as a user reads them (screens show their keys
// in tests otherwise, which are longer or shorter than the words).
inline QStringList textLayoutFaultsInEnglish(QQmlEngine &engine, QQuickWindow &window)
{
    AppTranslator *translator
        = installAppTranslations(&engine, AppLocale(QStringLiteral("en"), QStringLiteral("US")));
    QCoreApplication::processEvents();
    const QStringList faults = textLayoutFaults(window);
    QCoreApplication::removeTranslator(translator);
    engine.retranslate();
    QCoreApplication::processEvents();
    return faults;
}

} // namespace orvia::test
