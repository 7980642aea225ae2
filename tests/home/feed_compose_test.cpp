/*
 * Checks the compose page at two levels: the holder alone, for what a submit accepts and which
 * requests it sends, and the view over it, for the fields, the toasts, the dialog and closing.
 * Each test builds its own rig, sets the rig's answers or makes the fake cloud fail, runs one
 * action and compares the state with what reached the cloud. Tests that expect requests first
 * check that the fake cloud has started. Tests with several cases take them from the `_data`
 * method of the same name.
 */
#include "feed_compose_rig.h"
#include "orvia_one/app_state/util/tags.h"
#include "test_registry.h"
#include "ui_kit/orvia_dialog_request.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::feed_compose {

namespace {
namespace ORVIA_UNIT {

// Gives each request as its method, a space and its path, in the order received, so one list
// comparison checks both which requests were sent and in what order.
QStringList pathsOf(const QList<TestHttpRequest> &requests)
{
    QStringList paths;
    for (const TestHttpRequest &request : requests)
        paths.append(QString::fromLatin1(request.method) + u' ' + request.path);
    return paths;
}

QStringList imageUrlsOf(const Json &post)
{
    QStringList urls;
    // A record without "images" gives an empty list, while a picture without an address still
    // gives an empty entry, so the size matches the number of pictures stored.
    for (const Json &image : post.value("images", Json::array()))
        urls.append(fromStd(image.value("url", std::string())));
    return urls;
}

// Lets a test go on while the task is pending and see from `done` when it has ended. The flag must
// outlive the task.
QCoro::Task<> keep(QCoro::Task<> task, bool *done)
{
    co_await std::move(task);
    *done = true;
}

// The first four each spoil one part of an otherwise good submit; the last leaves the parts good
// and depends on timing alone.
enum class Refusal { blankTitle, blankText, noPicture, noTracks, running };

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The compose page's holder and view over the fake cloud: what a save refuses, the share
// scope of an edit, the pictures handed over and their limit, the tag field, and how each
// outcome of a save is told.
class FeedComposeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aSubmitIsRefusedWithoutItsParts_data()
    {
        QTest::addColumn<int>("refusalIndex");
        QTest::addRow("blank title") << int(Refusal::blankTitle);
        QTest::addRow("text of spaces only") << int(Refusal::blankText);
        QTest::addRow("no picture (an item without a cover)") << int(Refusal::noPicture);
        QTest::addRow("an item without tracks") << int(Refusal::noTracks);
        QTest::addRow("a submit still running") << int(Refusal::running);
    }
    // A refused submit answers failed at once and changes nothing: no request, the pictures
    // and share scope as they were.
    void aSubmitIsRefusedWithoutItsParts()
    {
        QFETCH(int, refusalIndex);
        const auto refusal = Refusal(refusalIndex);
        ComposeRig rig;
        QVERIFY(rig.social.net.started);
        // An empty cover gives an item without an image address, so the holder starts with no
        // picture.
        const ContentItem item = albumOf(
            refusal == Refusal::noPicture ? QString() : u"https://covers.invalid/b.jpg"_s);
        FeedComposeBloc bloc(rig.newPost(item, refusal != Refusal::noTracks));
        // The scope is moved off "ALL", which a new post opens with, so that a refusal which reset
        // it would show in the comparison below.
        bloc.blocToSetShare(u"FRIEND"_s);
        const FeedComposeState before = bloc.state();
        // The blank values are made of spaces and a line break, not left empty, so a check for
        // emptiness alone would let them through.
        const QString title = refusal == Refusal::blankTitle ? u"   "_s : u"Blue"_s;
        const QString text = refusal == Refusal::blankText ? u" \n "_s : u"Joni"_s;

        std::optional<QCoro::Task<FeedUploadOutcome>> first;
        // A QCoro task starts running when it is called, so the first submit is already under way,
        // waiting for the cloud, when the second one is made.
        if (refusal == Refusal::running)
            first.emplace(bloc.blocToSubmit(text, {}, title));
        QCOMPARE(rig.await(bloc.blocToSubmit(text, {}, title)),
            std::optional(FeedUploadOutcome::failed));
        // Here the first submit does send requests, so the count of zero below cannot apply.
        // Instead the first must still succeed, exactly one post must reach the cloud, and the
        // state must return to what it was, no longer busy.
        if (refusal == Refusal::running) {
            QCOMPARE(rig.await(std::move(*first)), std::optional(FeedUploadOutcome::success));
            QCOMPARE(rig.social.sentTo(u"/member/feed"_s).size(), 1);
            QCOMPARE(bloc.state(), before);
            return;
        }
        QCOMPARE(bloc.state(), before);
        QCOMPARE(rig.social.requestCount(), 0);
    }

    void anEditKeepsItsShareScope_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // "PUBLIC", "ALL" and an empty scope open as "ALL". The other stored values open as
        // "FRIEND", including "private" and the unknown "CIRCLE", because the narrower choice
        // shows the post to fewer people than "ALL" would.
        QTest::addRow("public") << u"PUBLIC"_s << u"ALL"_s;
        QTest::addRow("all") << u"ALL"_s << u"ALL"_s;
        QTest::addRow("none") << QString() << u"ALL"_s;
        QTest::addRow("friends") << u"FRIEND"_s << u"FRIEND"_s;
        QTest::addRow("friends, lower case") << u"friend"_s << u"FRIEND"_s;
        QTest::addRow("private stays narrow") << u"private"_s << u"FRIEND"_s;
        QTest::addRow("unknown stays narrow") << u"CIRCLE"_s << u"FRIEND"_s;
    }
    // What the page shows is also what the edit sends: a scope it cannot show is never
    // widened to the public.
    void anEditKeepsItsShareScope()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        ComposeRig rig;
        QVERIFY(rig.social.net.started);
        FeedComposeBloc bloc(rig.edit(postOf(31, {u"https://images.invalid/1.jpg"_s}, stored)));
        QCOMPARE(bloc.state().share, shown);
        // The text and the title must not be blank and the post needs its one picture, or the
        // submit would be refused before a scope is sent.
        QCOMPARE(rig.await(bloc.blocToSubmit(u"words"_s, {}, u"Night"_s)),
            std::optional(FeedUploadOutcome::success));
        const Json body = rig.social.sentTo(u"/member/feed/31"_s).value(0).json().value_or(Json());
        // The request body is read, not the holder's state, so a scope shown correctly but sent as
        // stored, such as "private", would fail here.
        QCOMPARE(fromStd(body.value("shareType", std::string())), shown);
    }

    // An edit of a post with three pictures and one added from the gallery hands over four: the
    // three again by address, in the post's order, then the file; the post on the cloud ends
    // with all four.
    void anEditHandsItsPicturesThenTheGalleryOnes()
    {
        ComposeRig rig;
        QVERIFY(rig.social.net.started);
        const QStringList urls{rig.cloud().feedImageUrl(1, 300, 300),
            rig.cloud().feedImageUrl(2, 300, 300), rig.cloud().feedImageUrl(3, 300, 300)};
        const SocialFeedPost post = postOf(41, urls, u"FRIEND"_s);
        // The cloud needs its own record of the post, since the end of the test reads the edited
        // title and pictures from it.
        rig.cloud().feedPosts().push_back(recordOf(post));
        rig.galleryPath = rig.pictureFile(u"beach.png"_s);
        FeedComposeBloc bloc(rig.edit(post));
        QCOMPARE(bloc.state().images.size(), 3);

        QCOMPARE(rig.await(bloc.blocToPickGalleryImage(7)), std::optional(FeedGalleryPick::added));
        QCOMPARE(bloc.state().images.size(), 4);
        QCOMPARE(bloc.state().images.last().source, FeedImageSource::gallery);
        QFile file(*rig.galleryPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The holder keeps the file's bytes exactly as they are on disk, which lets the upload be
        // checked against the same bytes further down.
        QCOMPARE(bloc.state().images.last().bytes, bytes);

        QCOMPARE(rig.await(bloc.blocToSubmit(u"new words"_s, {u"sea"_s}, u"Beach"_s)),
            std::optional(FeedUploadOutcome::success));
        // The order matters: the three existing pictures are handed over by address, then the
        // gallery file is uploaded, and the post itself is changed last, once all four are in
        // place.
        QCOMPARE(pathsOf(rig.cloud().requests()),
            (QStringList{u"POST /v1/member/file/image/url"_s, u"POST /v1/member/file/image/url"_s,
                u"POST /v1/member/file/image/url"_s, u"POST /v1/member/file/upload/id/IMAGE"_s,
                u"PUT /v1/member/feed/41"_s}));
        const QList<TestHttpRequest> byAddress = rig.social.sentTo(u"/member/file/image/url"_s);
        // The address travels percent-encoded inside the query, so it is fully decoded before it
        // is compared with the original.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(
                byAddress.at(i).query.queryItemValue(u"fileUrl"_s, QUrl::FullyDecoded), urls.at(i));
        // The body is searched for the bytes and not compared whole, so anything the upload puts
        // around the file does not matter.
        QVERIFY(rig.social.sentTo(u"/member/file/upload/id/IMAGE"_s).first().body.contains(bytes));
        const QStringList stored = imageUrlsOf(rig.cloud().feedPosts().front());
        QCOMPARE(stored.size(), 4);
        // The first three keep their addresses and order. The fourth gets its address from the
        // cloud, so only a part of its path can be checked.
        QCOMPARE(stored.mid(0, 3), urls);
        QVERIFY(stored.at(3).contains(u"/feed-images/"_s));
        QCOMPARE(
            fromStd(rig.cloud().feedPosts().front().value("title", std::string())), u"Beach"_s);
    }

    void aGalleryPickAddsOnlyAPicture_data()
    {
        // The value names a kind of file, from which the test makes the path. The count includes
        // the item's cover, so 2 means the pick was added and 1 that it was not.
        QTest::addColumn<QString>("file"); // "": cancelled
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QString>("toastKey");
        QTest::addRow("a picture") << u"picture"_s << 2 << QString();
        QTest::addRow("cancelled") << QString() << 1 << QString();
        QTest::addRow("not a picture") << u"text"_s << 1 << u"load_failed"_s;
        QTest::addRow("a file that is gone") << u"missing"_s << 1 << u"load_failed"_s;
    }
    // The add tile's gallery: a picture is appended; a file that cannot be read adds nothing
    // and says so; a cancelled dialog says nothing.
    void aGalleryPickAddsOnlyAPicture()
    {
        QFETCH(QString, file);
        QFETCH(int, pictures);
        QFETCH(QString, toastKey);
        ComposeRig rig;
        // The empty case matches no branch and leaves `galleryPath` without a value, which is the
        // answer of a cancelled dialog.
        if (file == u"picture"_s)
            rig.galleryPath = rig.pictureFile(u"a.png"_s);
        else if (file == u"text"_s)
            rig.galleryPath = rig.textFile(u"a.png"_s);
        else if (file == u"missing"_s)
            rig.galleryPath = rig.folder.filePath(u"gone.png"_s);
        // The add tile first asks where the picture comes from; this answer leads it on to the
        // gallery.
        rig.sourceAnswer = u"gallery"_s;
        auto view = rig.view(rig.newPost());
        // The tester follows the model's signals while the picture is added and fails the test if
        // the rows and the signals disagree.
        QAbstractItemModelTester tester(
            view->images(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCoro::waitFor(view->runAddImage());
        // The list the page shows and the holder's state are counted separately, so a picture that
        // reached only one of them is noticed.
        QCOMPARE(view->images()->count(), pictures);
        QCOMPARE(view->bloc().state().images.size(), pictures);
        QCOMPARE(rig.toast(), toastKey.isEmpty() ? QString() : qtTrId(qPrintable(toastKey)));
    }

    // The tag field is rewritten in its canonical form; a genre chip adds its genre unless the
    // field has it already, letter case counting.
    void tagsAreReformattedAndGenresAdded()
    {
        ComposeRig rig;
        auto view = rig.view(rig.newPost());
        // The input mixes a bare tag, one with "#", an empty entry and a second spelling of
        // "rock". The empty entry is dropped, each tag gets one "#", and "#Rock" and "#rock" both
        // stay because letter case counts.
        view->editTags(u"pop, #Rock, , rock"_s);
        view->submitTags();
        QCOMPARE(view->tags(), u"#pop, #Rock, #rock"_s);
        // "Rock" is in the field with the same letters and case, so the tap gives a toast and
        // leaves the text alone.
        view->tapTag(u"Rock"_s);
        QCOMPARE(rig.toast(), qtTrId("playlist_tag_already_added"));
        QCOMPARE(view->tags(), u"#pop, #Rock, #rock"_s);
        // "#pop" is there but "#Pop" is not, so this chip is added at the end.
        view->tapTag(u"Pop"_s);
        QCOMPARE(view->tags(), u"#pop, #Rock, #rock, #Pop"_s);
        QCOMPARE(PcFeedComposeView::tagSuggestions().size(), 13);
    }

    // Ten pictures at most: at ten the add tile says so and asks nothing; at seven the picture
    // search may choose three, for the item's subtitle, and what it chose is added trimmed.
    // The only picture cannot be removed.
    void picturesKeepToTheirLimits()
    {
        ComposeRig rig;
        auto view = rig.view(rig.newPost());
        // The item's cover takes one of the ten places, which leaves nine.
        QCOMPARE(view->remaining(), 9);
        view->removeImage(0);
        QCOMPARE(rig.toast(), qtTrId("feed_image_required"));
        QCOMPARE(view->images()->count(), 1);
        for (int i = 1; i <= 6; ++i)
            view->bloc().blocToAddUrlImage(u"https://images.invalid/%1.jpg"_s.arg(i));
        QCOMPARE(view->remaining(), 3);

        rig.sourceAnswer = u"url"_s;
        // One address has spaces around it and one entry is only spaces. The first is trimmed and
        // the blank one skipped, so three answers add two pictures: 7 + 2 = 9.
        rig.searchAnswer = QStringList{
            u"  https://thumb.invalid/8.jpg "_s, u"  "_s, u"https://thumb.invalid/9.jpg"_s};
        QCoro::waitFor(view->runAddImage());
        // The search is asked once, with the three places left as its limit and the subtitle as
        // its query.
        QCOMPARE(rig.searchesAsked, (QList<std::pair<int, QString>>{{3, u"Joni Mitchell"_s}}));
        QCOMPARE(view->images()->count(), 9);
        // The seven earlier pictures hold places 0 to 6, so the first one found is at 7, without
        // its spaces.
        QCOMPARE(view->bloc().state().images.at(7).url, u"https://thumb.invalid/8.jpg"_s);

        view->bloc().blocToAddUrlImage(u"https://images.invalid/10.jpg"_s);
        QCOMPARE(view->remaining(), 0);
        // The count is taken after the earlier question, so the comparison below shows that a full
        // page gives its toast without asking for a source.
        const int asked = rig.sourceQuestions;
        QCoro::waitFor(view->runAddImage());
        QCOMPARE(rig.toast(), qtTrId("profile_edit_photo_title"));
        QCOMPARE(rig.sourceQuestions, asked);
        view->removeImage(12); // beyond the list: nothing
        QCOMPARE(view->images()->count(), 10);
    }

    void theFieldsOpenFromTheItemOrThePost_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("contents");
        QTest::addColumn<QString>("tags");
        QTest::addColumn<QString>("query");
        // The search query is the subtitle if there is one and otherwise the title, while an edit
        // uses the post's title. Without a subtitle the contents are the title alone, with no
        // blank line after it.
        QTest::addRow("an item with a subtitle")
            << false << u"Joni Mitchell"_s << u"Blue\n\nJoni Mitchell"_s << QString()
            << u"Joni Mitchell"_s;
        QTest::addRow("an item without")
            << false << QString() << u"Blue"_s << QString() << u"Blue"_s;
        QTest::addRow("an edit") << true << QString() << u"For the long road home"_s
                                 << u"#pop, #Rock"_s << u"Night drive"_s;
    }
    void theFieldsOpenFromTheItemOrThePost()
    {
        QFETCH(bool, edit);
        QFETCH(QString, subtitle);
        ComposeRig rig;
        auto view = edit
            ? rig.view(rig.edit(postOf(5, {u"https://images.invalid/1.jpg"_s})))
            : rig.view(rig.newPost(albumOf(u"https://covers.invalid/b.jpg"_s, subtitle)));
        QTEST(view->contents(), "contents");
        QTEST(view->tags(), "tags");
        QTEST(view->searchQuery(), "query");
        QCOMPARE(view->bloc().state().images.first().url,
            edit ? u"https://images.invalid/1.jpg"_s : u"https://covers.invalid/b.jpg"_s);
        QVERIFY(view->doneEnabled());
        // Spaces alone count as no title, so the done button goes off although the field is not
        // empty.
        view->editTitle(u"  "_s);
        QVERIFY(!view->doneEnabled());
    }

    void aSaveTellsHowItWent_data()
    {
        QTest::addColumn<bool>("edit");
        // "refused" has the cloud turn the post down and "upload" has the second picture fail; an
        // empty value lets the save go through.
        QTest::addColumn<QString>("failure"); // "", "refused", "upload"
        QTest::addColumn<QString>("toastKey");
        QTest::addColumn<bool>("closes");
        QTest::addRow("a new post") << false << QString() << u"success_post_to_feed"_s << true;
        QTest::addRow("an edit") << true << QString() << u"modify_to_feed"_s << true;
        // A refusal has no toast of its own, so the key is empty: the dialog tells the member
        // instead.
        QTest::addRow("a new post not allowed") << false << u"refused"_s << QString() << false;
        QTest::addRow("an edit not allowed") << true << u"refused"_s << QString() << false;
        QTest::addRow("a new post whose 2nd picture fails")
            << false << u"upload"_s << u"fail_post_to_feed"_s << false;
        QTest::addRow("an edit whose 2nd picture fails")
            << true << u"upload"_s << u"fail_edit_feed"_s << false;
    }
    // A save answers with a toast and closes the page, or shows the notice dialog for a member
    // who may not post, or a failure toast; a failed save keeps what was typed and picked.
    void aSaveTellsHowItWent()
    {
        QFETCH(bool, edit);
        QFETCH(QString, failure);
        QFETCH(QString, toastKey);
        QFETCH(bool, closes);
        ComposeRig rig;
        QVERIFY(rig.social.net.started);
        // Both cases save two pictures, the edit from this post and the new post from its cover
        // plus one address, so a failure at the second comes when the first has already been
        // handed over.
        const SocialFeedPost post
            = postOf(51, {u"https://images.invalid/1.jpg"_s, u"https://images.invalid/2.jpg"_s});
        rig.cloud().feedPosts().push_back(recordOf(post));
        auto view = edit ? rig.view(rig.edit(post)) : rig.view(rig.newPost());
        if (!edit)
            view->bloc().blocToAddUrlImage(u"https://images.invalid/3.jpg"_s);
        // The scope and title are changed before the save so that a success can be seen on the
        // cloud and a failure can be checked for keeping the typed title.
        view->setShare(u"FRIEND"_s);
        view->editTitle(u"Saved title"_s);
        if (failure == u"refused"_s)
            rig.cloud().refuseFeedPosts(1);
        else if (failure == u"upload"_s)
            rig.cloud().failImageUploadAt(2);

        bool done = false;
        // The save is started without blocking, because in the refused case it waits for the
        // dialog, which this test itself has to confirm.
        QCoro::Task<> saving = keep(view->runSubmit(), &done);
        if (failure == u"refused"_s) {
            // The message is read before the dialog is confirmed, while it is still the top one.
            QVERIFY(rig.waitUntil([&rig] { return rig.dialogs.openCount() == 1; }));
            QCOMPARE(rig.dialogs.topDialog()->message(), qtTrId("str_feed_upload_not_allowed"));
            rig.dialogs.topDialog()->confirm();
        }
        QVERIFY(rig.waitUntil([&done] { return done; }));
        QCOMPARE(rig.toast(), toastKey.isEmpty() ? QString() : qtTrId(qPrintable(toastKey)));
        // An empty value means the close callback was never called: a failed save leaves the page
        // open and does not close it with false.
        QCOMPARE(rig.closed, closes ? std::optional(true) : std::nullopt);
        // The busy state must end on success and failure alike, since a submit is refused while
        // another is running.
        QVERIFY(!view->bloc().state().busy);
        if (closes) {
            // The post event may arrive after the save has ended, so it is waited for and not read
            // at once.
            QVERIFY(rig.waitUntil([&rig] { return rig.postChanges == 1; }));
            // An edit changes the one record already there, and a new post is expected in front of
            // it, so the first record is the saved one in both cases.
            const Json &head = rig.cloud().feedPosts().front();
            QCOMPARE(fromStd(head.value("title", std::string())), u"Saved title"_s);
            QCOMPARE(fromStd(head.value("shareType", std::string())), u"FRIEND"_s);
            QCOMPARE(imageUrlsOf(head).size(), 2);
            return;
        }
        QCOMPARE(rig.postChanges, 0);
        QCOMPARE(view->title(), u"Saved title"_s);
        QVERIFY(view->doneEnabled());
        // The pictures go before the post, so a failed picture must stop the save with no request
        // for the post itself, whether new or edited.
        if (failure == u"upload"_s)
            QCOMPARE(rig.social.sentTo(edit ? u"/member/feed/51"_s : u"/member/feed"_s).size(), 0);
    }

    // A new post of an item that resolved to no track is refused before anything is sent.
    void aPostWithoutTracksIsRefusedWithItsMessage()
    {
        ComposeRig rig;
        auto view = rig.view(rig.newPost(albumOf(), false));
        // Missing tracks do not switch the done button off; the refusal comes only when the submit
        // runs, with a message of its own.
        QVERIFY(view->doneEnabled());
        QCoro::waitFor(view->runSubmit());
        QCOMPARE(rig.toast(), qtTrId("feed_track_count_error"));
        QCOMPARE(rig.social.requestCount(), 0);
        // The page stays open after the refusal, as the close callback is not called.
        QCOMPARE(rig.closed, std::nullopt);
    }
};

} // namespace orvia::test::feed_compose

using orvia::test::feed_compose::FeedComposeTest;
ORVIA_TEST(FeedComposeTest)
#include "feed_compose_test.moc"
