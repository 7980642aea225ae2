#include "kugou_pages_rig.h"
#include "test_registry.h"

#include "orvia_one/features/kugou/bloc/kugou_profile_editor.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace kugou_pages_rig;

const QString UpdatePic = u"/user/update_pic"_s;
const QString UpdateNickname = u"/user/update_nickname"_s;

// The editor of Lin's profile over the account rig; the file dialog picks `picked` (a name in
// the rig's folder; empty: cancels) and counts how often it opened.
struct EditorRig
{
    explicit EditorRig(KugouAvatarImage::Limits limits = {})
    {
        editor = std::make_unique<KugouProfileEditor>(
            KugouProfileEditor::Inputs{.account = a.port,
                .services = &services,
                .clock = &Clock::instance(),
                .chooser =
                    [this](ImageFileRequest request) {
                        ++dialogs;
                        requested = request;
                        return choose(picked.isEmpty() ? QString() : folder.filePath(picked));
                    },
                .limits = limits,
                .toastKey = [this](QString key) { a.toasts.append(key); },
                .toastText = [this](QString text) { a.toasts.append(text); },
                .close = [this](bool saved) { a.closes.append(saved); }},
            a.user);
    }

    static QCoro::Task<QString> choose(QString path) { co_return path; }

    [[nodiscard]] QString path(const QString &name) const { return folder.filePath(name); }

    bool pick(const QString &name)
    {
        picked = name;
        QCoro::waitFor(editor->pickAvatar());
        return editor->hasPickedAvatar();
    }

    [[nodiscard]] QSize sentPictureSize() const
    {
        const QList<Json> bodies = a.r.bodiesAt(UpdatePic);
        if (bodies.size() != 1)
            return {};
        const QByteArray bytes = QByteArray::fromBase64(
            QByteArray::fromStdString(bodies[0].value("pic", std::string())));
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        return reader.size();
    }

    AccountRig a;
    QTemporaryDir folder;
    QString picked;
    int dialogs = 0;
    FakeKugouSubPageServices services{a.r.base()};
    ImageFileRequest requested;
    std::unique_ptr<KugouProfileEditor> editor;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The Kugou profile editor against the fake Kugou: which changes are sent and in what order,
// the avatar files it accepts, refuses and re-encodes, and refusals by Kugou.
class KugouProfileEditorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void avatarNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("jpg") << u"/p/a.jpg"_s << true;
        QTest::newRow("JPG in capitals") << u"/p/A.JPG"_s << true;
        QTest::newRow("jpeg") << u"/p/a.jpeg"_s << true;
        QTest::newRow("png") << u"/p/a.png"_s << true;
        QTest::newRow("webp") << u"/p/a.webp"_s << true;
        QTest::newRow("heic") << u"/p/a.heic"_s << true;
        QTest::newRow("no dot") << u"/p/avatar"_s << true;
        QTest::newRow("txt") << u"/p/a.txt"_s << false;
        QTest::newRow("gif") << u"/p/a.gif"_s << false;
    }
    void avatarNames()
    {
        QFETCH(QString, path);
        QFETCH(bool, accepted);
        QCOMPARE(isKugouAvatarPath(path), accepted);
    }

    void onlyTheChangedNicknameIsSentTrimmed()
    {
        EditorRig e;
        QVERIFY(e.a.r.started && e.a.saved);
        e.editor->blocToEditNickname(u"  Mei  "_s);
        QCoro::waitFor(e.editor->save());
        QCOMPARE(e.a.r.requestsTo(UpdatePic), 0);
        const QList<Json> sent = e.a.r.bodiesAt(UpdateNickname);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(QString::fromStdString(sent[0].value("nickname", std::string())), u"Mei"_s);
        // Then the profile is read again, and the screen closes with its result.
        QCOMPARE(e.a.toasts.join(u' '), QString());
        QCOMPARE(e.a.r.requestsTo(u"/user/info"_s), 1);
        QCOMPARE(e.a.closes, QList<QVariant>{true});
        QCOMPARE(e.services.busyRuns, 1);
        QVERIFY(e.a.toasts.isEmpty());
    }

    void nothingToSaveClosesWithoutSending_data()
    {
        QTest::addColumn<QString>("nickname");
        QTest::newRow("unchanged") << u"Lin"_s;
        QTest::newRow("unchanged once trimmed") << u" Lin\t"_s;
        QTest::newRow("cleared") << u""_s;
        QTest::newRow("blank") << u"   "_s;
    }
    void nothingToSaveClosesWithoutSending()
    {
        QFETCH(QString, nickname);
        EditorRig e;
        e.editor->blocToEditNickname(nickname);
        QCoro::waitFor(e.editor->save());
        QCOMPARE(e.a.r.requestsTo(UpdatePic) + e.a.r.requestsTo(UpdateNickname), 0);
        QCOMPARE(e.a.closes, QList<QVariant>{false});
        QCOMPARE(e.services.busyRuns, 0);
    }

    // A picked image is decoded and encoded again; one no larger than the limit keeps its
    // size, a larger one comes down to 2048 on its longer side.
    void aPickedAvatarIsSentReEncodedAlone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("sent");
        QTest::addColumn<bool>("alpha");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("1000x800 jpeg") << u"small.jpg"_s << QSize(1000, 800) << QSize(1000, 800)
                                       << false << QByteArray("jpeg");
        QTest::newRow("4000x3000 jpeg") << u"large.jpg"_s << QSize(4000, 3000) << QSize(2048, 1536)
                                        << false << QByteArray("jpeg");
        QTest::newRow("png without a dot")
            << u"avatar"_s << QSize(300, 300) << QSize(300, 300) << false << QByteArray("jpeg");
        QTest::newRow("transparent png")
            << u"t.png"_s << QSize(120, 90) << QSize(120, 90) << true << QByteArray("png");
    }
    void aPickedAvatarIsSentReEncodedAlone()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(QSize, sent);
        QFETCH(bool, alpha);
        QFETCH(QByteArray, format);
        EditorRig e;
        QVERIFY(writeImage(e.path(name), size, name.endsWith(u".jpg"_s) ? "JPEG" : "PNG", alpha));
        QVERIFY(e.pick(name));
        QCOMPARE(e.requested, ImageFileRequest{});
        // Shown from an owner-only temporary file.
        const QString shown = e.editor->pickedAvatar().toLocalFile();
        QVERIFY(QFile::exists(shown));
        QCOMPARE(QFile::permissions(shown) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
            QFileDevice::Permissions());
        QCOMPARE(QImageReader(shown).format(), format);
        QCoro::waitFor(e.editor->save());
        QCOMPARE(e.sentPictureSize(), sent);
        QCOMPARE(e.a.r.requestsTo(UpdateNickname), 0);
        QCOMPARE(e.a.closes, QList<QVariant>{true});
        // The temporary goes once uploaded.
        QVERIFY(!QFile::exists(shown));
    }

    // What the member picks must be an image by its bytes, not only by its name, and within
    // the limits; otherwise nothing is picked and nothing is sent.
    void filesThatAreNoAvatarAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("toast");
        QTest::newRow("text file")
            << u"notes.txt"_s << QByteArray("hello") << u"kugou_avatar_image_only"_s;
        QTest::newRow("text named png")
            << u"fake.png"_s << QByteArray("not an image at all") << u"kugou_avatar_image_only"_s;
        QTest::newRow("empty jpg")
            << u"empty.jpg"_s << QByteArray() << u"kugou_avatar_image_only"_s;
    }
    void filesThatAreNoAvatarAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, toast);
        EditorRig e;
        QFile file(e.path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QVERIFY(!e.pick(name));
        QCOMPARE(e.a.toasts, QStringList{toast});
        QCoro::waitFor(e.editor->save());
        QCOMPARE(e.a.r.requestsTo(UpdatePic), 0);
    }

    void anOversizedImageIsRefused_data()
    {
        QTest::addColumn<qint64>("maxFileBytes");
        QTest::addColumn<qint64>("maxPixels");
        QTest::newRow("too many bytes") << qint64(2'000) << qint64(50'000'000);
        QTest::newRow("too many pixels") << qint64(20'000'000) << qint64(640 * 480 - 1);
    }
    void anOversizedImageIsRefused()
    {
        QFETCH(qint64, maxFileBytes);
        QFETCH(qint64, maxPixels);
        EditorRig e({.maxFileBytes = maxFileBytes, .maxPixels = maxPixels});
        // Noise, so that the file is larger than the byte limit.
        QImage image(640, 480, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) % 256));
        }
        QVERIFY(image.save(e.path(u"big.png"_s), "PNG"));
        QVERIFY(!e.pick(u"big.png"_s));
        QCOMPARE(e.a.toasts, QStringList{u"kugou_avatar_too_large"_s});
    }

    void aCancelledDialogChangesNothing()
    {
        EditorRig e;
        QVERIFY(!e.pick(QString()));
        QCOMPARE(e.dialogs, 1);
        QVERIFY(e.a.toasts.isEmpty());
    }

    // Kugou refuses the avatar: its message is shown, the nickname is not sent, and the
    // screen stays open for another "done".
    void aRefusedAvatarStopsTheSave()
    {
        EditorRig e;
        e.a.r.answer(UpdatePic, "{'status':0,'error_msg':'picture too big'}");
        QVERIFY(writeImage(e.path(u"a.png"_s), QSize(64, 64), "PNG", true));
        QVERIFY(e.pick(u"a.png"_s));
        e.editor->blocToEditNickname(u"Mei"_s);
        QCoro::waitFor(e.editor->save());
        QCOMPARE(e.a.toasts, QStringList{u"Exception: picture too big"_s});
        QCOMPARE(e.a.r.requestsTo(UpdateNickname), 0);
        QVERIFY(e.a.closes.isEmpty());
        QVERIFY(!e.editor->isSaving());
        QVERIFY(e.editor->hasPickedAvatar());
    }

    void aRefusedNicknameWithoutAMessage()
    {
        EditorRig e;
        e.a.r.answer(UpdateNickname, "{'status':0}");
        e.editor->blocToEditNickname(u"Mei"_s);
        QCoro::waitFor(e.editor->save());
        QCOMPARE(e.a.toasts, QStringList{u"Exception: update nickname failed"_s});
        QCOMPARE(e.a.r.requestsTo(u"/user/info"_s), 0);
        QVERIFY(e.a.closes.isEmpty());
    }

    // "done" twice sends once; a pick during the save opens no dialog.
    void oneSaveAtATime()
    {
        EditorRig e;
        e.editor->blocToEditNickname(u"Mei"_s);
        QCoro::Task<> first = e.editor->save();
        QVERIFY(e.editor->isSaving());
        QCoro::Task<> second = e.editor->save();
        QCoro::Task<> picking = e.editor->pickAvatar();
        QCoro::waitFor(std::move(first));
        QCoro::waitFor(std::move(second));
        QCoro::waitFor(std::move(picking));
        QCOMPARE(e.a.r.requestsTo(UpdateNickname), 1);
        QCOMPARE(e.dialogs, 0);
        QCOMPARE(e.a.closes, QList<QVariant>{true});
    }

    // Without a dialog of its own the editor asks its screen for one and waits for the answer.
    void theScreensDialogAnswers()
    {
        AccountRig a;
        QTemporaryDir folder;
        QVERIFY(writeImage(folder.filePath(u"p.png"_s), QSize(40, 40), "PNG"));
        KugouProfileEditor editor({.account = a.port,
                                      .clock = &Clock::instance(),
                                      .toastKey = [&a](QString key) { a.toasts.append(key); }},
            a.user);
        QStringList filters;
        QObject::connect(
            &editor, &KugouProfileEditor::fileRequested, &editor, [&](const QStringList &asked) {
                filters = asked;
                editor.blocToFileChosen(QUrl::fromLocalFile(folder.filePath(u"p.png"_s)));
            });
        QCoro::waitFor(editor.pickAvatar());
        QCOMPARE(filters, QStringList{u"Images (*.jpg *.jpeg *.png *.webp *.gif)"_s});
        QVERIFY(editor.hasPickedAvatar());
        QVERIFY(!editor.showsInitialAvatar());
    }
};

ORVIA_TEST(KugouProfileEditorTest)

} // namespace orvia::test

#include "kugou_profile_editor_test.moc"
