/*
 * Tests the update check against a local web server that stands in for the update server.
 * TLocalUpdateServer listens on a loopback port and points ORVANTA_UPDATE_SERVER at itself. It
 * records the head of each request and answers according to Mode. TUpdateFixture builds that
 * server first, then the modules, the update form and a spy on CheckFinished. TestUpdateCheck
 * drives the form directly with one answer per data row. TestWindowUpdateCheck reaches the same
 * check through the main window's Help command and the silent check at the first show.
 */
#include "corefixture.h"
#include "testenv.h"
#include "testmain.h"
#include "windowfixture.h"

#include "i18n/languagesengine.h"
#include "model/tasks.h"
#include "platform/machineid.h"
#include "platform/scripteddialogservice.h"
#include "storage/config.h"
#include "ui/mainform.h"
#include "ui/updateform.h"
#include "ui/updaterequest.h"
#include "widgets/markuplabel.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using namespace OrvTest;

namespace {

// A web server on this machine that plays the update server: it answers every request the
// same way, and keeps what it was asked.
class TLocalUpdateServer : public QObject {
public:
    // How Serve answers once a request head is complete; smAnswer ignores Status and always sends
    // 200.
    enum TMode {
        smAnswer,         // status 200 with Body
        smStatus,         // Status with Body
        smNeverAnswer,    // reads the request and says nothing
        smCloseMidAnswer, // promises more bytes than it sends, then closes
    };

    // listen() with no port takes a free one, so parallel runs do not clash. Each accepted socket
    // is parented to the server, so it is freed with it, and every readyRead goes to Serve.
    TLocalUpdateServer() {
        Server.listen(QHostAddress::LocalHost);
        connect(&Server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = Server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
            }
        });
        // Set in the constructor, so the variable names this server before any form built after it
        // sends a request.
        qputenv("ORVANTA_UPDATE_SERVER", Url().toUtf8());
    }
    // Points the variable away from this server's port once the server is gone, so a later test
    // cannot reach a port that no longer listens.
    ~TLocalUpdateServer() override { qputenv("ORVANTA_UPDATE_SERVER", "http://127.0.0.1:9"); }

    // serverPort() is the port that listen() picked.
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1").arg(Server.serverPort()); }

    TMode Mode = smAnswer;
    QByteArray Body;
    int Status = 200;
    // The blank line that ends the head is stripped, and so is any body that follows it.
    QList<QByteArray> Requests; // each request's head: the request line and the headers

private:
    // Bytes are gathered per socket in Pending until the blank line appears, so a head split over
    // several readyRead calls is joined. For example, "GET / HTTP/1.1\r\nHost: x\r\n\r\n" records
    // "GET / HTTP/1.1\r\nHost: x". The buffer is cleared after each head, so the next request on
    // the socket starts empty.
    void Serve(QTcpSocket* Socket) {
        QByteArray& head = Pending[Socket];
        head += Socket->readAll();
        if (!head.contains("\r\n\r\n"))
            return;
        Requests << head.left(head.indexOf("\r\n\r\n"));
        head.clear();
        switch (Mode) {
        // The socket stays open without a reply, so only the client's own time limit ends the
        // check.
        case smNeverAnswer:
            return;
        // Content-Length promises 100 bytes, but only the 8 bytes "ORVT;2.0" follow before the
        // close, so the client receives a cut-off body.
        case smCloseMidAnswer:
            Socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nORVT;2.0");
            Socket->flush();
            Socket->disconnectFromHost();
            return;
        case smAnswer:
        case smStatus:
            break;
        }
        const int status = Mode == smAnswer ? 200 : Status;
        // Content-Length is taken from Body, so an empty Body sends a header with length 0. The
        // connection is closed right after the body is written.
        Socket->write(QByteArray("HTTP/1.1 ") + QByteArray::number(status) +
                      " Whatever\r\nContent-Type: text/html\r\nConnection: close\r\n"
                      "Content-Length: " +
                      QByteArray::number(Body.size()) + "\r\n\r\n");
        Socket->write(Body);
        Socket->disconnectFromHost();
    }

    QTcpServer Server;
    // Keyed by socket pointer; entries stay in the hash after their socket is gone.
    QHash<QTcpSocket*, QByteArray> Pending;
};

// The update window over fresh modules (English unless told), asking the local server.
struct TUpdateFixture {
    // Members are built in declaration order: server and variable, then modules, then form, then
    // spy. They are torn down in reverse, so the form goes before the modules it was given.
    explicit TUpdateFixture(const QByteArray& Answer, const QString& IniText = QString(),
                            bool Czech = false)
        : Modules(IniText) {
        Server.Body = Answer;
        // The language is set before the form exists, and the Czech rows expect the window title
        // and texts in Czech from the start.
        Core->GetLngEngine()->SetActiveLanguage(Czech ? lnCzech : lnEnglish);
        Form = std::make_unique<TfrmUpdate>(Core);
        // Created right after the form so it catches the first CheckFinished; argument 0 of each
        // signal is the "newer" flag.
        Finished = std::make_unique<QSignalSpy>(Form.get(), &TfrmUpdate::CheckFinished);
    }
    // Compares markup, not plain text, so the bold tags and the link address are part of every
    // expected text.
    QString Text() const { return Form->labMessage->GetMarkup(); }

    TLocalUpdateServer Server;
    TCoreFixture Modules;
    std::unique_ptr<TfrmUpdate> Form;
    std::unique_ptr<QSignalSpy> Finished;
};

} // namespace

class TestUpdateCheck : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row, so no row sees settings left by another.
    void init() { ResetEnvironment(); }
    void workedCases_data();
    void workedCases();
    void requestNamesVersionMachineAndItems();
    void badInput_data();
    void badInput();
    void serverThatNeverAnswersIsGivenUp();
    void downloadLinkOpensInBrowser();
    void visibleCheckKeepsSettingOnClose();
    void silentCheckShowsOnlyNewerVersion_data();
    void silentCheckShowsOnlyNewerVersion();
    void silentCheckBoxSwitchesStartupCheckOff();
};

// Columns hold the server's answer, the program's own version, the language, the expected label
// markup and the expected "newer" flag.
void TestUpdateCheck::workedCases_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("own");
    QTest::addColumn<bool>("czech");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("newer");
    const auto newer = [](const char* Version) {
        return QStringLiteral("<b>New version %1 is available.</b>\n<br><br><a "
                              "href=\"https://www.orvanta.com/download\">Download new version</a>")
            .arg(QLatin1String(Version));
    };
    QTest::newRow("newer") << QByteArray("ORVT;2.0.0") << "1.9.9" << false << newer("2.0.0")
                           << true;
    QTest::newRow("current") << QByteArray("ORVT;1.9.9") << "1.9.9" << false
                             << "Version 1.9.9 is current." << false;
    QTest::newRow("lower-case tag")
        << QByteArray("orvt;9.9.9") << "1.9.9" << false << "Bad server response." << false;
    // A blank separates the tag from the version just as ';' does.
    QTest::newRow("blank for ;") << QByteArray("ORVT 9.9.9") << "1.9.9" << false << newer("9.9.9")
                                 << true;
    // An empty answer and a tag with no version give a communication error, while a wrong tag
    // gives a bad response.
    QTest::newRow("empty") << QByteArray() << "1.9.9" << false << "Communication error." << false;
    QTest::newRow("ORVT alone") << QByteArray("ORVT") << "1.9.9" << false << "Communication error."
                                << false;
    // Versions are compared part by part as numbers: 10 > 9 makes 1.10.0 newer, even though the
    // text "1.10.0" sorts before "1.9.5".
    QTest::newRow("1.10.0 to 1.9.5")
        << QByteArray("ORVT;1.10.0") << "1.9.5" << false << newer("1.10.0") << true;
    // A single part is enough: 3 > 2 decides at once against 2.4.1.
    QTest::newRow("3 to 2.4.1") << QByteArray("ORVT;3") << "2.4.1" << false << newer("3") << true;
    QTest::newRow("3.0 to 2.4.1") << QByteArray("ORVT;3.0") << "2.4.1" << false << newer("3.0")
                                  << true;
    QTest::newRow("2.5 to 2.4.1") << QByteArray("ORVT;2.5") << "2.4.1" << false
                                  << "Version 2.4.1 is current." << false;
    // In Czech the link leads to the Czech site; the two error texts have no translation.
    QTest::newRow("Czech newer")
        << QByteArray("ORVT;2.0.0") << "1.9.9" << true
        << QStringLiteral("<b>Nov\u00e1 verze 2.0.0 je dostupn\u00e1.</b>\n<br><br><a "
                          "href=\"https://www.orvanta.cz/download\">St\u00e1hnout novou "
                          "verzi</a>")
        << true;
    QTest::newRow("Czech current") << QByteArray("ORVT;1.9.9") << "1.9.9" << true
                                   << QStringLiteral("Verze 1.9.9 je aktu\u00e1ln\u00ed.") << false;
    QTest::newRow("Czech error") << QByteArray("ORVT") << "1.9.9" << true << "Communication error."
                                 << false;
}

// QTRY_COMPARE keeps the event loop running while it waits, which lets the socket exchange with
// the local server happen inside the test.
void TestUpdateCheck::workedCases() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, own);
    QFETCH(bool, czech);
    QFETCH(QString, text);
    QFETCH(bool, newer);
    TUpdateFixture f(answer, QString(), czech);
    f.Form->SetOwnVersion(own);
    f.Form->StartVisibleCheck();
    // The window is there at once, saying it is connecting; the box is not offered.
    QVERIFY(f.Form->isVisible());
    // The visible check is modal, and its first text appears before any answer has arrived.
    QVERIFY(f.Form->windowModality() != Qt::NonModal);
    QCOMPARE(f.Text(), czech ? QStringLiteral("P\u0159ipojov\u00e1n\u00ed...")
                             : QStringLiteral("Connecting..."));
    QVERIFY(f.Form->chkOnStart->isHidden());
    QCOMPARE(f.Form->windowTitle(),
             czech ? QStringLiteral("Aktualizace") : QStringLiteral("Update"));
    QTRY_COMPARE(f.Finished->size(), 1);
    QCOMPARE(f.Finished->at(0).at(0).toBool(), newer);
    QCOMPARE(f.Form->GetLastCheckNewer(), newer);
    QCOMPARE(f.Text(), text);
    // The window must fit a 1024×768 screen whatever text it shows.
    QVERIFY(f.Form->width() <= 1024 && f.Form->height() <= 768);
}

// CheckNow sends one GET with the own version, the machine id, a fixed application name and the
// task count. With version 2.1.0 and N tasks, the line reads
// ".../update.php?ver=2.1.0&uid=<id>&apl=Orvanta&mod=N HTTP/1.1".
void TestUpdateCheck::requestNamesVersionMachineAndItems() {
    TUpdateFixture f("ORVT;1.0.0");
    f.Form->SetOwnVersion(QStringLiteral("2.1.0"));
    f.Form->CheckNow();
    QTRY_COMPARE(f.Finished->size(), 1);
    QCOMPARE(f.Server.Requests.size(), 1);
    // Splitting on '\n' keeps each line's '\r', so the header is matched with a trailing "\r".
    const QList<QByteArray> head = f.Server.Requests[0].split('\n');
    QCOMPARE(head[0].trimmed(),
             "GET /download/update.php?ver=2.1.0&uid=" + GetMachineId().toLatin1() +
                 "&apl=Orvanta&mod=" + QByteArray::number(Core->GetTasks()->Count()) + " HTTP/1.1");
    QVERIFY(head.contains("Accept: text/html, */*\r"));
    // No cookie may be sent with the request.
    QVERIFY(!f.Server.Requests[0].contains("Cookie"));
}

// The mode travels as an int, because QTest columns need a registered type; badInput casts it back
// to TMode.
void TestUpdateCheck::badInput_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("text");
    const int answer = TLocalUpdateServer::smAnswer;
    const QString newer = QStringLiteral("<b>New version ");
    const QString current = QStringLiteral("Version 1.9.9 is current.");
    const QString error = QStringLiteral("Communication error.");
    // Expected texts are prefixes, since badInput checks them with startsWith.
    QTest::newRow("blanks for ;") << answer << 200 << QByteArray("  ORVT \t 2.0.0 \r\n") << newer;
    QTest::newRow("quoted fields") << answer << 200 << QByteArray("\"ORVT\";\"2.0.0\"") << newer;
    QTest::newRow("quoted tag with blank")
        << answer << 200 << QByteArray("\"ORVT \";2.0.0") << "Bad server response.";
    QTest::newRow("letters") << answer << 200 << QByteArray("ORVT;two.zero.zero") << current;
    // A first part too large for 64 bits still counts as newer than 1.
    QTest::newRow("huge numbers") << answer << 200
                                  << QByteArray("ORVT;184467440737095516160000.0.0") << newer;
    // The comparison stops at the second part, where 8 < 9, so the huge third part never matters.
    QTest::newRow("huge but older")
        << answer << 200 << QByteArray("ORVT;1.8.184467440737095516160000") << current;
    // Markup in the version shows up escaped, and badInput also checks that no "<img" reaches the
    // label.
    QTest::newRow("markup in version")
        << answer << 200 << QByteArray("ORVT;3.<img/src=x>.0") << newer + "3.&lt;img/src=x&gt;.0 ";
    // The length is given explicitly, because the data holds zero bytes that would otherwise cut
    // the literal short.
    QTest::newRow("binary garbage")
        << answer << 200 << QByteArray("\x00\x01\xff\xfe;\x80\x81", 6) << "Bad server response.";
    QTest::newRow("binary after tag")
        << answer << 200 << QByteArray("ORVT;\x00\xff\x01", 8) << current;
    // 10 << 20 is 10,485,760 filler bytes after a valid answer; an answer this large ends in a
    // communication error.
    QTest::newRow("10 MB") << answer << 200 << QByteArray("ORVT;2.0.0;") + QByteArray(10 << 20, 'x')
                           << error;
    // A status other than 200 is an error, even when the body itself is valid.
    QTest::newRow("server error") << int(TLocalUpdateServer::smStatus) << 500
                                  << QByteArray("ORVT;2.0.0") << error;
    QTest::newRow("not found") << int(TLocalUpdateServer::smStatus) << 404
                               << QByteArray("<html>Not found</html>") << error;
    QTest::newRow("closed mid-answer")
        << int(TLocalUpdateServer::smCloseMidAnswer) << 200 << QByteArray() << error;
}

void TestUpdateCheck::badInput() {
    QFETCH(int, mode);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, text);
    TUpdateFixture f(answer);
    f.Server.Mode = TLocalUpdateServer::TMode(mode);
    f.Server.Status = status;
    f.Form->SetOwnVersion(QStringLiteral("1.9.9"));
    f.Form->StartVisibleCheck();
    QTRY_COMPARE(f.Finished->size(), 1);
    QVERIFY2(f.Text().startsWith(text), qPrintable(f.Text().left(200)));
    QVERIFY(!f.Text().contains(QStringLiteral("<img")));
    QVERIFY(!f.Form->IsChecking());
}

// The default limit is 10,000 ms and is lowered to 400 here. The start must return before that
// limit, and the tick timer proves that events keep running while the server stays silent. After
// the limit, exactly one request has been sent and the error is shown.
void TestUpdateCheck::serverThatNeverAnswersIsGivenUp() {
    TUpdateFixture f("");
    f.Server.Mode = TLocalUpdateServer::smNeverAnswer;
    QCOMPARE(f.Form->GetRequest()->GetTimeLimit(), 10000);
    f.Form->GetRequest()->SetTimeLimit(400);
    QElapsedTimer clock;
    clock.start();
    f.Form->StartVisibleCheck();
    QVERIFY(clock.elapsed() < 400); // the window does not wait for the server
    // While the server is silent the program goes on: timers fire, events are handled.
    int ticks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(20);
    QTRY_VERIFY(ticks >= 3);
    QCOMPARE(f.Finished->size(), 0);
    QCOMPARE(f.Text(), QStringLiteral("Connecting..."));
    QTRY_COMPARE(f.Finished->size(), 1);
    QVERIFY(clock.elapsed() >= 400);
    QCOMPARE(f.Text(), QStringLiteral("Communication error."));
    QCOMPARE(f.Server.Requests.size(), 1);
}

// AnchorRect stays empty until the label has laid out the link, hence the QTRY wait. The test then
// reads the opened address from Dialogs().Urls().
void TestUpdateCheck::downloadLinkOpensInBrowser() {
    TUpdateFixture f("ORVT;9.0.0");
    f.Form->StartVisibleCheck();
    QTRY_COMPARE(f.Finished->size(), 1);
    QTRY_VERIFY(!f.Form->labMessage->AnchorRect(QStringLiteral("https://www.orvanta.com/download"))
                     .isEmpty());
    const QRect link =
        f.Form->labMessage->AnchorRect(QStringLiteral("https://www.orvanta.com/download"));
    QTest::mouseClick(f.Form->labMessage, Qt::LeftButton, {}, link.center());
    QCOMPARE(Dialogs().Urls(), QStringList{QStringLiteral("https://www.orvanta.com/download")});
    QVERIFY(f.Form->isVisible()); // the window stays until closed
}

// With the startup check off in the ini file, the hidden box is checked, which is the opposite of
// the setting. Closing keeps the setting off, both in the config and in the file.
void TestUpdateCheck::visibleCheckKeepsSettingOnClose() {
    TUpdateFixture f("ORVT;9.0.0", QStringLiteral("[Update]\nCheckOnStartup=0\n"));
    f.Form->StartVisibleCheck();
    QVERIFY(f.Form->chkOnStart->isChecked()); // hidden, the opposite of the setting
    QTRY_COMPARE(f.Finished->size(), 1);
    QTest::mouseClick(f.Form->btnClose, Qt::LeftButton);
    QVERIFY(!f.Form->isVisible());
    QCOMPARE(Core->GetConfig()->GetAutoCheckUpdate(), false);
    QVERIFY(f.Modules.ReadIni().contains(QStringLiteral("CheckOnStartup=0")));
}

void TestUpdateCheck::silentCheckShowsOnlyNewerVersion_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("shown");
    QTest::newRow("newer") << QByteArray("ORVT;9.0.0") << true;
    QTest::newRow("current") << QByteArray("ORVT;1.0.0") << false;
    QTest::newRow("bad") << QByteArray("orvt;9.0.0") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

// A silent check keeps the form hidden and shows it only for a newer version, using that single
// request. When it stays hidden, no ini file is created.
void TestUpdateCheck::silentCheckShowsOnlyNewerVersion() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, shown);
    TUpdateFixture f(answer);
    f.Form->SetOwnVersion(QStringLiteral("1.0.0"));
    f.Form->StartInvisibleCheck();
    QVERIFY(!f.Form->isVisible());
    QTRY_COMPARE(f.Finished->size(), 1);
    QCOMPARE(f.Form->isVisible(), shown);
    QCOMPARE(f.Server.Requests.size(), 1); // asked once, shown with that answer
    if (shown) {
        QVERIFY(f.Form->chkOnStart->isVisible());
        QVERIFY(!f.Form->chkOnStart->isChecked());
        QVERIFY(f.Text().startsWith(QStringLiteral("<b>New version 9.0.0")));
    } else {
        QVERIFY(!QFile::exists(f.Modules.IniPath())); // nothing written
    }
}

// Checking the box by keyboard and closing through close() turns the startup check off, both in
// the config and in the ini file.
void TestUpdateCheck::silentCheckBoxSwitchesStartupCheckOff() {
    TUpdateFixture f("ORVT;9.0.0");
    f.Form->StartInvisibleCheck();
    QTRY_VERIFY(f.Form->isVisible());
    f.Form->chkOnStart->setFocus();
    QTest::keyClick(f.Form->chkOnStart, Qt::Key_Space);
    QVERIFY(f.Form->chkOnStart->isChecked());
    f.Form->close(); // the close box
    QCOMPARE(Core->GetConfig()->GetAutoCheckUpdate(), false);
    QVERIFY(f.Modules.ReadIni().contains(QStringLiteral("CheckOnStartup=0")));
}

ORV_TEST_CLASS(TestUpdateCheck)

// The update check in the main window: the Help menu's command and the silent check at the
// first show, which never holds the window up.
class TestWindowUpdateCheck : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetEnvironment(); }
    void helpMenuRunsVisibleCheck();
    void silentCheckAfterFirstShow_data();
    void silentCheckAfterFirstShow();
    void silentServerDoesNotHoldWindow();
};

// The ini file turns the startup check off, so no update window exists until mnUpdate is
// triggered. The QPointer becomes null once the closed form is freed.
void TestWindowUpdateCheck::helpMenuRunsVisibleCheck() {
    TLocalUpdateServer server;
    server.Body = "ORVT;1.0.0";
    QTemporaryDir dir;
    WriteAll(dir.filePath(QStringLiteral("Orvanta.ini")),
             "[Preferences]\nLanguage=English\n[Update]\nCheckOnStartup=0\n");
    TfrmMainForm window(TStartOptions{dir.filePath(QStringLiteral("Orvanta.ini")), {}, false});
    // Helpers that read Core now see this window's modules.
    Core = window.GetModules();
    window.show();
    window.resize(1024, 768);
    // Gives the first show time to run its start-up handling before the check that no update
    // window exists.
    QTest::qWait(20);
    QVERIFY(!window.GetUpdateWindow()); // the start-up check is off
    QAction* update = window.findChild<QAction*>(QStringLiteral("mnUpdate"));
    QVERIFY(update);
    QCOMPARE(update->text(), QStringLiteral("Check for update"));
    update->trigger();
    QPointer<TfrmUpdate> form = window.GetUpdateWindow();
    QVERIFY(form && form->isVisible());
    QVERIFY(form->windowModality() != Qt::NonModal);
    QTRY_COMPARE(form->labMessage->GetMarkup(), QStringLiteral("Version 1.0.0 is current."));
    form->btnClose->click();
    QTRY_VERIFY(form.isNull()); // freed when closed
    window.close();
}

void TestWindowUpdateCheck::silentCheckAfterFirstShow_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("shown");
    QTest::newRow("newer") << QByteArray("ORVT;9.0.0") << true;
    QTest::newRow("current") << QByteArray("ORVT;1.0.0") << false;
}

// The first show sends exactly one silent request. A newer answer shows the window with its box,
// and the test closes it. Either way the update window goes away, and a later show sends no second
// request.
void TestWindowUpdateCheck::silentCheckAfterFirstShow() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, shown);
    TLocalUpdateServer server;
    server.Body = answer;
    QTemporaryDir dir;
    auto window = MakeWindow(dir, false);
    window->show();
    window->resize(1024, 768);
    QTRY_COMPARE(server.Requests.size(), 1);
    if (shown) {
        QTRY_VERIFY(window->GetUpdateWindow() && window->GetUpdateWindow()->isVisible());
        QVERIFY(window->GetUpdateWindow()->chkOnStart->isVisible());
        window->GetUpdateWindow()->btnClose->click();
    }
    QTRY_VERIFY(!window->GetUpdateWindow());
    window->show(); // a later show asks no more
    QTest::qWait(50);
    QCOMPARE(server.Requests.size(), 1);
    window->close();
}

// With a server that never answers, the main window still shows at once and a command runs while
// the hidden form is still checking. Closing the main window drops the pending check and its
// window.
void TestWindowUpdateCheck::silentServerDoesNotHoldWindow() {
    TLocalUpdateServer server;
    server.Mode = TLocalUpdateServer::smNeverAnswer;
    QTemporaryDir dir;
    auto window = MakeWindow(dir, false);
    QElapsedTimer clock;
    clock.start();
    window->show();
    window->resize(1024, 768);
    QVERIFY(window->isVisible());
    QTRY_COMPARE(server.Requests.size(), 1);
    QVERIFY(clock.elapsed() < 5000);
    TfrmUpdate* form = window->GetUpdateWindow();
    QVERIFY(form && !form->isVisible() && form->IsChecking());
    // The window works while the server keeps silent: a command runs at once.
    QAction* expand = window->findChild<QAction*>(QStringLiteral("mnExpandAll"));
    QVERIFY(expand);
    expand->trigger();
    QVERIFY(form->IsChecking());
    // Closing the window ends the check that has nothing to say.
    window->close();
    QTRY_VERIFY(!window->GetUpdateWindow());
}

ORV_TEST_CLASS(TestWindowUpdateCheck)

#include "update_test.moc"
