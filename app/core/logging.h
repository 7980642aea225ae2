#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace orvia {

// The areas of the app whose lines go through Qt's logging, each as one logging category
// ("orvia.share", …), so that QT_LOGGING_RULES and Qt's message handler see them.
enum class LogArea {
    App, // "orvia.app": the app's root and its QML components
    Connection, // "orvia.connection": finding, checking and switching the streamer
    DeviceMenu, // "orvia.menu": the streamer's menu
    DeviceNoti, // "orvia.noti": the streamer's notifications
    Developer, // "orvia.developer"
    Equalizer, // "orvia.equalizer"
    Media, // "orvia.media": the desktop's media controls
    Music, // "orvia.music": the music play type
    Player, // "orvia.player": the player screen and its dialogs
    Settings, // "orvia.settings": the streamer's settings
    Share, // "orvia.share": shared and deep links
    Shell, // "orvia.shell": the main window's shell
    Update, // "orvia.update": the app's update
    Volume, // "orvia.volume": the volume keys
};

// The app's one logger, with one logging category per area. By default only warnings and
// errors are written; the debug and info lines of a category are written once
// QT_LOGGING_RULES turns them on ("orvia.share.debug=true", or "orvia*.debug=true" for all),
// so call sites may log freely at those levels.
//
// The lines that name no area are the category "orvia". Their messages begin with a
// component tag in square brackets ("[discovery] …") or a dotted operation tag
// ("player.command …"). Such a written line is: the level's terminal colour,
// "[orvia.<level>] ", the message, " | " and the error when one is given, a line break and
// the stack trace when one is given, and the colour reset; it goes to the sink below. A line
// of an area goes to Qt's message handler under its category, as the message alone. Logging
// never throws and never blocks.
class Logging
{
public:
    using Text = std::optional<QString>;

    static void d(LogArea area, const QString &message);
    static void i(LogArea area, const QString &message);
    static void w(LogArea area, const QString &message);

    static void d(const QString &message);
    static void i(const QString &message);
    static void w(const QString &message, const Text &error = std::nullopt,
        const Text &stackTrace = std::nullopt);
    static void e(const QString &message, const Text &error = std::nullopt,
        const Text &stackTrace = std::nullopt);
    // An error caught at a boundary: level "E", message prefixed with "[caught] ".
    static void caught(const QString &message, const QString &error, const QString &stackTrace);
    static void caught(const QString &message, const std::exception &error);

    // The text form of a caught exception: its what().
    [[nodiscard]] static QString describe(const std::exception &error);

    // The whole line for `level` ("D", "I", "W", "E") of a line that names no area, or an
    // empty text for a level that is not written.
    [[nodiscard]] static QString format(
        const QString &level, const QString &message, const Text &error, const Text &stackTrace);

    // Where written lines go: stderr unless replaced (tests capture lines here). The filter
    // runs over every line before it is written; the HTTP layer installs the one that removes
    // secrets. Passing an empty function restores the default.
    using Sink = std::function<void(const QString &line)>;
    using Filter = std::function<QString(const QString &line)>;
    static void setSink(Sink sink);
    static void setFilter(Filter filter);

    // Whether lines written to a stream carry the terminal's colours: only on a terminal, and
    // not when NO_COLOR is set to anything (https://no-color.org).
    [[nodiscard]] static bool usesColour(bool terminal);
    // The form of every line that goes through Qt's message handler (the areas' lines, Qt's
    // own): "[<category>.<level>] message", as the lines that name no area are written. The
    // program sets it once at its start; QT_MESSAGE_PATTERN still takes precedence.
    static constexpr const char *LinePattern
        = "[%{category}.%{if-debug}D%{endif}%{if-info}I%{endif}%{if-warning}W%{endif}"
          "%{if-critical}E%{endif}%{if-fatal}F%{endif}] %{message}";
    static void useOneLineFormat();
};

} // namespace orvia
