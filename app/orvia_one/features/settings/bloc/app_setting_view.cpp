/*
 * Gives the app settings pane its values, toggles and two dialogs. Reads come straight from the
 * state of the bloc it owns, and toggles go to that bloc as events; its stateChanged comes back as
 * changed(), on which QML reads the properties again. The language is the exception: it lives in
 * the installed translator and not in the bloc, so applyLanguage saves it, switches the window and
 * emits changed() itself. The dialog flows are coroutines that may outlast the view, so they hold
 * a QPointer to it and test that after an await before touching a member.
 */
#include "orvia_one/features/settings/bloc/app_setting_view.h"

#include "core/detach.h"
#include "orvia_one/app_state/display/app_language.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/features/settings/bloc/app_setting_bloc.h"
#include "ui_kit/dialog_service.h"

#include <QPointer>
#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// `locale` is both the value the picker returns and the text languageNameFor compares with, so it
// must be spelled as a canonical AppLocale prints itself. `labelKey` is a plain C string because
// qtTrId takes one.
struct LanguageRow
{
    QString locale;
    const char *labelKey;
    QString nativeName;
};

// The picker's order.
const QList<LanguageRow> &languageRows()
{
    // Built on the first call and shared from then on; callers get a reference and must not expect
    // a copy.
    static const QList<LanguageRow> rows = {
        {u"ko_KR"_s, "lang_name_kr", u"한국어"_s},
        {u"en_US"_s, "lang_name_us", u"English"_s},
        {u"zh_CN"_s, "lang_name_cn", u"中文"_s},
        {u"zh_TW"_s, "lang_name_tw", u"繁體中文"_s},
        {u"de_DE"_s, "lang_name_de", u"Deutsch"_s},
        {u"ru_RU"_s, "lang_name_ru", u"Русский"_s},
        {u"it_IT"_s, "lang_name_it", u"Italiano"_s},
        {u"fr_FR"_s, "lang_name_fr", u"Français"_s},
        {u"ja_JP"_s, "lang_name_jp", u"日本語"_s},
        {u"nl_NL"_s, "lang_name_nl", u"Nederlands"_s},
        {u"es_ES"_s, "lang_name_es", u"Español"_s},
    };
    return rows;
}

AppLocale currentLanguage()
{
    const AppTranslator *translator = installedAppTranslator();
    // Canonicalised so that the result matches a row of the picker even when the translator's
    // locale is a variant; with no translator installed the fallback locale stands in.
    return L10n::canonicalize(
        translator ? translator->locale() : AppTranslations::fallbackLocale());
}

constexpr auto CoverSizeDialogContent
    = "qrc:/Orvia/Features/Settings/MusicCoverSizeDialogContent.qml";

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString languageNameFor(const AppLocale &locale)
{
    // Both sides are compared as text after mapping: a locale that canonicalises to "de_DE" gives
    // "Deutsch".
    const QString canonical = L10n::canonicalize(locale).toText();
    for (const LanguageRow &row : languageRows()) {
        if (row.locale == canonical)
            return row.nativeName;
    }
    return u"English"_s;
}

QString musicCoverSizeKey(MusicCoverSize size)
{
    return size == MusicCoverSize::Large ? u"music_cover_size_large"_s
                                         : u"music_cover_size_small"_s;
}

QString musicCoverSizeLabel(MusicCoverSize size)
{
    // The temporary QByteArray lives to the end of the full expression, so the pointer stays valid
    // during the call; storing constData() in a variable first would leave it dangling.
    return qtTrId(musicCoverSizeKey(size).toUtf8().constData());
}

// A saved count outside the range is pulled in before the dialog shows it: 2 becomes 4 and 15
// becomes 10.
MusicCoverSizePicker::MusicCoverSizePicker(MusicCoverSize size, int savedColumns, QObject *parent)
    : QObject(parent), m_size(size), m_columns(clampColumns(savedColumns))
{ }

int MusicCoverSizePicker::clampColumns(int columns)
{
    return std::clamp(columns, MinColumns, MaxColumns);
}

void MusicCoverSizePicker::selectSmall(bool small)
{
    const MusicCoverSize size = small ? MusicCoverSize::Small : MusicCoverSize::Large;
    // Choosing the size already set emits nothing, so the bindings are not evaluated again for no
    // change.
    if (size == m_size)
        return;
    m_size = size;
    Q_EMIT changed();
}

void MusicCoverSizePicker::step(int delta)
{
    // Clamping comes before the comparison, so a step past the end counts as no change: at 10,
    // step(1) gives 10 again and stays silent, while at 9, step(3) stops at 10 and emits.
    const int next = clampColumns(m_columns + delta);
    if (next == m_columns)
        return;
    m_columns = next;
    Q_EMIT changed();
}

MusicCoverSizePicker::Result MusicCoverSizePicker::result() const
{
    // Columns stepped before switching to large are dropped here; the missing value tells the bloc
    // to leave the saved count alone.
    if (m_size == MusicCoverSize::Small)
        return {m_size, m_columns};
    return {m_size, std::nullopt};
}

AppSettingView::AppSettingView(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(inputs)
    , m_bloc(new AppSettingBloc({.preferences = inputs.preferences,
                                    .events = inputs.events,
                                    .mediaController = inputs.mediaController},
          this))
{
    // One signal serves all the properties, so a change of any field makes QML read them all
    // again.
    connect(m_bloc, &BlocBase::stateChanged, this, &AppSettingView::changed);
}

AppSettingView::~AppSettingView() = default;

QString AppSettingView::languageName() const
{
    return languageNameFor(currentLanguage());
}

QString AppSettingView::coverSizeLabel() const
{
    return musicCoverSizeLabel(m_bloc->state().musicCoverSize);
}

QString AppSettingView::coverSizeKey() const
{
    return musicCoverSizeKey(m_bloc->state().musicCoverSize);
}

bool AppSettingView::currentPlayTrackShow() const
{
    return m_bloc->state().currentPlayTrackShow;
}

bool AppSettingView::autoDeviceWake() const
{
    return m_bloc->state().autoDeviceWake;
}

bool AppSettingView::lockScreenPlaybackControl() const
{
    return m_bloc->state().lockScreenPlaybackControl;
}

bool AppSettingView::minimizeHome() const
{
    return m_bloc->state().minimizeHome;
}

bool AppSettingView::minimizeLibrary() const
{
    return m_bloc->state().minimizeLibrary;
}

void AppSettingView::blocToToggleMinimizeLibrary()
{
    // The event carries no value: the bloc inverts its own state, and the view never says which
    // way to go.
    m_bloc->add(AppSettingMinimizeLibraryToggled{});
}

void AppSettingView::blocToToggleMinimizeHome()
{
    m_bloc->add(AppSettingMinimizeHomeToggled{});
}

void AppSettingView::blocToToggleLockScreenPlaybackControl()
{
    m_bloc->add(AppSettingLockScreenPlaybackControlToggled{});
}

void AppSettingView::blocToToggleAutoDeviceWake()
{
    m_bloc->add(AppSettingAutoDeviceWakeToggled{});
}

void AppSettingView::blocToToggleCurrentPlayTrackShow()
{
    m_bloc->add(AppSettingCurrentPlayTrackShowToggled{});
}

void AppSettingView::blocToChangeMusicCoverSize(MusicCoverSizePicker::Result result)
{
    m_bloc->add(
        AppSettingMusicCoverSizeChanged{.size = result.size, .smallColumns = result.smallColumns});
}

void AppSettingView::pickLanguage()
{
    detach(languageFlow(), u"settings.pickLanguage"_s);
}

void AppSettingView::pickMusicCoverSize()
{
    detach(coverSizeFlow(), u"settings.pickCoverSize"_s);
}

QCoro::Task<> AppSettingView::languageFlow()
{
    if (!m_inputs.dialogs)
        co_return;
    const AppLocale current = currentLanguage();
    QList<VuruzIridoPickerOption<QString>> options;
    // The name in the current language comes first, then the native one, so the German row ends in
    // " ( Deutsch )" and can be found by someone who cannot read the current language.
    for (const LanguageRow &row : languageRows())
        options.append({row.locale, qtTrId(row.labelKey) + u" ( "_s + row.nativeName + u" )"_s});
    // Made before the await: the pane can close while the dialog is open, and `this` must not be
    // used then.
    QPointer self(this);
    QCoro::Task<std::optional<QString>> shown = m_inputs.dialogs->showVuruzIridoPickerDialog(
        qtTrId("cancel"), qtTrId("confirm"), current.toText(), options, qtTrId("select_language"));
    const std::optional<QString> chosen = co_await std::move(shown);
    // No value means the dialog ended without a choice. Picking the language already in use is not
    // filtered out; it is saved and applied again.
    if (!self || !chosen)
        co_return;
    co_await applyLanguage(AppLocale::fromText(*chosen));
}

QCoro::Task<> AppSettingView::applyLanguage(AppLocale locale)
{
    QPointer self(this);
    // Saved before the window switches. If the view goes during the write, the choice is stored
    // but the running window keeps its language.
    co_await AppLanguage::persistUserSelection(locale, &m_inputs.preferences);
    if (!self)
        co_return;
    // Every text of the window is bound to the translations: retranslating rebuilds them all.
    switchAppLanguage(m_inputs.engine, locale);
    // The bloc's state did not change, so no stateChanged comes; without this languageName would
    // keep showing the old language.
    Q_EMIT changed();
}

QCoro::Task<> AppSettingView::coverSizeFlow()
{
    if (!m_inputs.dialogs)
        co_return;
    // Has no parent and is owned by the coroutine, so it outlives the view if the pane closes
    // under the dialog. The dialog edits this copy, and nothing reaches the bloc until it is
    // confirmed.
    auto picker = std::make_unique<MusicCoverSizePicker>(
        m_bloc->state().musicCoverSize, CoverGridStore(m_inputs.preferences).smallColumns());
    OrviaDialogOptions options{.title = qtTrId("music_cover_size_setting"),
        .content = QUrl(QString::fromLatin1(CoverSizeDialogContent)),
        .contentProperties = {{u"picker"_s, QVariant::fromValue<QObject *>(picker.get())}},
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")};
    QPointer self(this);
    QCoro::Task<std::optional<bool>> shown = m_inputs.dialogs->showOrviaDialog(std::move(options));
    const std::optional<bool> answer = co_await std::move(shown);
    // Copied out while the picker is still owned here. Its release follows before any early
    // return, so a cancelled dialog or a vanished view does not leak it.
    const MusicCoverSizePicker::Result result = picker->result();
    // The dialog's content may still be on its way out and reading the picker.
    picker.release()->deleteLater();
    // Comparing with true covers both ways of declining, no answer and an answer of false; testing
    // the optional alone would take a false for a yes.
    if (!self || answer != true)
        co_return;
    blocToChangeMusicCoverSize(result);
}

} // namespace orvia

#include "moc_app_setting_view.cpp"
