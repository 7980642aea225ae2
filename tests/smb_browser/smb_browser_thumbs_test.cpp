#include "orvia_one/features/folder/bloc/smb_bloc.h"
#include "orvia_one/features/folder/bloc/smb_browsing_view.h"
#include "orvia_one/features/folder/bloc/smb_entry_model.h"
#include "orvia_one/shared/folder/folder_thumbs.h"
#include "real_time_wait.h"
#include "smb_browser_rig.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace smb_browser_thumbs_detail {

using namespace smb_browser_rig;

// A share "share" whose top holds `files` music files and the folder "Sub" with two files.
runner::SmbChannel::Browser musicFiles(int files)
{
    return [files](const runner::SmbRequest &request) {
        if (request.root.isEmpty() || request.root == "/") {
            return runner::SmbListing{.ok = true,
                .entries = {QVariantMap{{u"root"_s, u"share"_s}, {u"type"_s, u"Directory"_s}}},
                .message = {}};
        }
        QVariantList entries;
        if (request.path.endsWith("Sub")) {
            for (const char *name : {"x.flac", "y.flac"})
                entries.append(
                    QVariantMap{{u"name"_s, QString::fromLatin1(name)}, {u"type"_s, u"File"_s}});
        } else {
            entries.append(QVariantMap{{u"name"_s, u"Sub"_s}, {u"type"_s, u"Directory"_s}});
            for (int i = 1; i <= files; ++i) {
                entries.append(
                    QVariantMap{{u"name"_s, u"Track %1.flac"_s.arg(i, 3, 10, QLatin1Char('0'))},
                        {u"type"_s, u"File"_s}});
            }
        }
        return runner::SmbListing{.ok = true, .entries = entries, .message = {}};
    };
}

NetworkFolderEntry shareOf()
{
    NetworkFolderEntry entry = SmbShares::loginEntry({u"nas"_s, u"10.0.0.9"_s}, u"me"_s, u"pw"_s);
    entry.path = u"share"_s;
    return entry;
}

// The share of musicFiles(`files`) on a fresh rig, browsed by a view made at once.
struct ThumbsRig
{
    explicit ThumbsRig(int files) : view(inputs(s, files), &page) { }

    static SmbBrowsingView::Inputs inputs(SmbScreenRig &rig, int files)
    {
        rig.base.answerWith(musicFiles(files));
        return {.smb = rig.smb,
            .folders = rig.base.folder.folders,
            .clock = rig.base.folder.seekClock,
            .share = shareOf(),
            .extensions = AudioExtensions};
    }

    SmbScreenRig s;
    QObject page;
    SmbBrowsingView view;
};

} // namespace smb_browser_thumbs_detail

using namespace smb_browser_thumbs_detail;

// The SMB browser's pictures, keyed by the streamer's CIFS path of each entry, on the fake
// clock: the paced embedded-art requests and the answers that come back for them.
class SmbBrowserThumbsTest : public QObject
{
    Q_OBJECT

    static bool settled(SmbBrowsingView &view) { return view.isBrowsing() && !view.isLoading(); }

private Q_SLOTS:
    void artRequestsArePacedAndAnswersLandOnTheirFile()
    {
        ThumbsRig rig(130);
        QVERIFY(rig.s.base.folder.rig.started);
        SmbScreenRig &s = rig.s;
        SmbBrowsingView &view = rig.view;
        // An answer before the list is known waits for it.
        s.base.folder.udp.messageReceived(
            {.filename = u"/storage/cifs/10.0.0.9/SHARE/track 002.FLAC"_s,
                .path = u"/art/2.jpg"_s});
        QVERIFY(waitForFake([&] { return settled(view); }));
        auto &requests = s.base.folder.udp.requests;
        QCOMPARE(requests.size(), 24);
        QCOMPARE(requests.first().second, u"/mnt/media_rw/cifs/10.0.0.9/share/Track 001.flac"_s);
        s.base.folder.seekClock.advance(399ms);
        QCOMPARE(requests.size(), 24);
        s.base.folder.seekClock.advance(1ms);
        QCOMPARE(requests.size(), 124);
        s.base.folder.seekClock.advance(1499ms);
        QCOMPARE(requests.size(), 124);
        s.base.folder.seekClock.advance(1ms);
        QCOMPARE(requests.size(), 130);

        // The held answer, in the storage form and another letter case, is its file's picture.
        const SmbEntryRow second = view.entries()->rowAt(2);
        QCOMPARE(second.entry.name, u"Track 002.flac"_s);
        QVERIFY2(second.thumbnail.endsWith(u"/art/2.jpg"_s), qPrintable(second.thumbnail));

        // A refresh of the same level asks nothing again.
        QVERIFY(QCoro::waitFor(view.bloc()->blocToFetch()).data);
        s.base.folder.seekClock.advance(5s);
        QCOMPARE(requests.size(), 130);

        // A level change drops what was held for the old level, and its pending batches.
        s.base.folder.udp.messageReceived(
            {.filename = u"/storage/cifs/10.0.0.9/share/elsewhere.flac"_s,
                .path = u"/art/e.jpg"_s});
        view.tap(0);
        QVERIFY(waitForFake([&] { return settled(view) && view.depth() == 1; }));
        QCOMPARE(view.thumbnails()->pendingReplies(), 0);
        QCOMPARE(requests.size(), 132);
        QCOMPARE(requests.last().second, u"/mnt/media_rw/cifs/10.0.0.9/share/Sub/y.flac"_s);
    }

    // Rows are built as they are asked for; an answer changes the roles of its own row only,
    // and one for a row not asked for yet is in that row when it is.
    void anArtAnswerChangesItsRowOnly()
    {
        ThumbsRig rig(130);
        QVERIFY(rig.s.base.folder.rig.started);
        SmbScreenRig &s = rig.s;
        SmbBrowsingView &view = rig.view;
        QVERIFY(waitForFake([&] { return settled(view); }));
        SmbEntryModel &rows = *view.entries();
        QCOMPARE(rows.count(), 131);
        for (int row = 0; row < 20; ++row)
            QCOMPARE(rows.rowAt(row).thumbnail, QString());
        QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);

        s.base.folder.udp.messageReceived(
            {.filename = u"/storage/cifs/10.0.0.9/share/Track 005.flac"_s,
                .path = u"/art/5.jpg"_s});
        QVERIFY(waitForFake([&] { return !changed.isEmpty(); }));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 5);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 5);
        const auto roles = changed.first().at(2).value<QList<int>>();
        QVERIFY(roles.contains(SmbEntryModel::ThumbnailRole));
        QVERIFY(rows.rowAt(5).thumbnail.endsWith(u"/art/5.jpg"_s));

        s.base.folder.udp.messageReceived(
            {.filename = u"/storage/cifs/10.0.0.9/share/Track 120.flac"_s,
                .path = u"/art/120.jpg"_s});
        QVERIFY(waitForFake([&] { return view.thumbnails()->thumbs().size() == 2; }));
        QCOMPARE(changed.size(), 1);
        QVERIFY(rows.rowAt(120).thumbnail.endsWith(u"/art/120.jpg"_s));
        QCOMPARE(reset.size(), 0);
        QCOMPARE(inserted.size(), 0);
    }

    // A level's rows are inserted when it comes, and the old level's removed when another
    // comes: the model is never reset, so a view keeps what it built.
    void aNewLevelInsertsItsRowsWithoutAReset()
    {
        ThumbsRig rig(130);
        QVERIFY(rig.s.base.folder.rig.started);
        SmbBrowsingView &view = rig.view;
        SmbEntryModel &rows = *view.entries();
        const QAbstractItemModelTester tester(
            &rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
        QVERIFY(waitForFake([&] { return settled(view) && rows.count() == 131; }));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), 0);
        QCOMPARE(inserted.first().at(2).toInt(), 130);
        QCOMPARE(removed.size(), 0);

        inserted.clear();
        view.tap(0);
        QVERIFY(waitForFake([&] { return settled(view) && view.depth() == 1; }));
        QCOMPARE(rows.count(), 2);
        QCOMPARE(rows.rowAt(1).entry.name, u"y.flac"_s);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first().at(1).toInt(), 0);
        QCOMPARE(removed.first().at(2).toInt(), 130);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(2).toInt(), 1);
        QCOMPARE(reset.size(), 0);
    }
};

ORVIA_TEST(SmbBrowserThumbsTest)

} // namespace orvia::test

#include "smb_browser_thumbs_test.moc"
