#include "core/logging.h"

#include <QLoggingCategory>

#include <cstdio>
#include <mutex>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QChar Escape(27);

// The app's categories, the one place they are defined. Each writes warnings and errors
// unless QT_LOGGING_RULES says otherwise, debug and info only when it says so.
Q_LOGGING_CATEGORY(lcOrvia, "orvia", QtWarningMsg)
Q_LOGGING_CATEGORY(lcApp, "orvia.app", QtWarningMsg)
Q_LOGGING_CATEGORY(lcConnection, "orvia.connection", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDeviceMenu, "orvia.menu", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDeviceNoti, "orvia.noti", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDeveloper, "orvia.developer", QtWarningMsg)
Q_LOGGING_CATEGORY(lcEqualizer, "orvia.equalizer", QtWarningMsg)
Q_LOGGING_CATEGORY(lcMedia, "orvia.media", QtWarningMsg)
Q_LOGGING_CATEGORY(lcMusic, "orvia.music", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPlayer, "orvia.player", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSettings, "orvia.settings", QtWarningMsg)
Q_LOGGING_CATEGORY(lcShare, "orvia.share", QtWarningMsg)
Q_LOGGING_CATEGORY(lcShell, "orvia.shell", QtWarningMsg)
Q_LOGGING_CATEGORY(lcUpdate, "orvia.update", QtWarningMsg)
Q_LOGGING_CATEGORY(lcVolume, "orvia.volume", QtWarningMsg)

const QLoggingCategory &categoryOf(LogArea area)
{
    switch (area) {
    case LogArea::App:
        return lcApp();
    case LogArea::Connection:
        return lcConnection();
    case LogArea::DeviceMenu:
        return lcDeviceMenu();
    case LogArea::DeviceNoti:
        return lcDeviceNoti();
    case LogArea::Developer:
        return lcDeveloper();
    case LogArea::Equalizer:
        return lcEqualizer();
    case LogArea::Media:
        return lcMedia();
    case LogArea::Music:
        return lcMusic();
    case LogArea::Player:
        return lcPlayer();
    case LogArea::Settings:
        return lcSettings();
    case LogArea::Share:
        return lcShare();
    case LogArea::Shell:
        return lcShell();
    case LogArea::Update:
        return lcUpdate();
    case LogArea::Volume:
        return lcVolume();
    }
    return lcOrvia();
}

// Whether the lines of "orvia" at `level` ("D", "I", "W", "E") are written.
bool isWritten(const QString &level)
{
    const QLoggingCategory &category = lcOrvia();
    if (level == u"D")
        return category.isDebugEnabled();
    if (level == u"I")
        return category.isInfoEnabled();
    if (level == u"W")
        return category.isWarningEnabled();
    return level == u"E" && category.isCriticalEnabled();
}

QString colourOf(const QString &level)
{
    if (level == u"D")
        return Escape + QStringLiteral("[37m");
    if (level == u"I")
        return Escape + QStringLiteral("[36m");
    if (level == u"W")
        return Escape + QStringLiteral("[33m");
    if (level == u"E")
        return Escape + QStringLiteral("[31m");
    return {};
}

struct Output
{
    std::mutex lock;
    Logging::Sink sink;
    Logging::Filter filter;
};

Output &output()
{
    // Process-wide: the sink behind qInstallMessageHandler, whose handler is one per process.
    static Output instance;
    return instance;
}

// `line` without its terminal colour codes (ESC [ … m), for a stream that is no terminal.
QString withoutColour(const QString &line)
{
    QString plain;
    plain.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == Escape && i + 1 < line.size() && line.at(i + 1) == u'[') {
            qsizetype end = i + 2;
            while (end < line.size() && (line.at(end).isDigit() || line.at(end) == u';'))
                ++end;
            if (end < line.size() && line.at(end) == u'm') {
                i = end;
                continue;
            }
        }
        plain += line.at(i);
    }
    return plain;
}

void write(const QString &line)
{
    if (line.isEmpty())
        return;
    Output &out = output();
    std::lock_guard guard(out.lock);
    try {
        const QString text = out.filter ? out.filter(line) : line;
        if (out.sink) {
            out.sink(text);
        } else {
            // Colours are for a terminal; a log file or a pipe gets the plain line.
            const bool colour = Logging::usesColour(::isatty(::fileno(stderr)) == 1);
            const QByteArray bytes = (colour ? text : withoutColour(text)).toUtf8() + '\n';
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        }
    } catch (...) {
        // A logger that throws would turn a report into a crash; the line is lost instead.
    }
}

void log(const QString &level, const QString &message, const Logging::Text &error,
    const Logging::Text &stackTrace)
{
    write(Logging::format(level, message, error, stackTrace));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString Logging::format(
    const QString &level, const QString &message, const Text &error, const Text &stackTrace)
{
    if (!isWritten(level))
        return {};
    QString line = colourOf(level);
    line += u"[orvia."_s + level + u"] "_s + message;
    if (error)
        line += u" | "_s + *error;
    if (stackTrace)
        line += u'\n' + *stackTrace;
    line += Escape + QStringLiteral("[0m");
    return line;
}

void Logging::d(LogArea area, const QString &message)
{
    const QLoggingCategory &category = categoryOf(area);
    if (category.isDebugEnabled())
        QMessageLogger().debug(category).noquote() << message;
}

void Logging::i(LogArea area, const QString &message)
{
    const QLoggingCategory &category = categoryOf(area);
    if (category.isInfoEnabled())
        QMessageLogger().info(category).noquote() << message;
}

void Logging::w(LogArea area, const QString &message)
{
    const QLoggingCategory &category = categoryOf(area);
    if (category.isWarningEnabled())
        QMessageLogger().warning(category).noquote() << message;
}

void Logging::d(const QString &message)
{
    log(QStringLiteral("D"), message, std::nullopt, std::nullopt);
}

void Logging::i(const QString &message)
{
    log(QStringLiteral("I"), message, std::nullopt, std::nullopt);
}

void Logging::w(const QString &message, const Text &error, const Text &stackTrace)
{
    log(QStringLiteral("W"), message, error, stackTrace);
}

void Logging::e(const QString &message, const Text &error, const Text &stackTrace)
{
    log(QStringLiteral("E"), message, error, stackTrace);
}

void Logging::caught(const QString &message, const QString &error, const QString &stackTrace)
{
    log(QStringLiteral("E"), u"[caught] "_s + message, error, stackTrace);
}

void Logging::caught(const QString &message, const std::exception &error)
{
    log(QStringLiteral("E"), u"[caught] "_s + message, describe(error), std::nullopt);
}

QString Logging::describe(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

void Logging::setSink(Sink sink)
{
    std::lock_guard guard(output().lock);
    output().sink = std::move(sink);
}

bool Logging::usesColour(bool terminal)
{
    return terminal && qEnvironmentVariableIsEmpty("NO_COLOR");
}

void Logging::useOneLineFormat()
{
    qSetMessagePattern(QString::fromLatin1(LinePattern));
}

void Logging::setFilter(Filter filter)
{
    std::lock_guard guard(output().lock);
    output().filter = std::move(filter);
}

} // namespace orvia
