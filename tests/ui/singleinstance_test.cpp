/*
 * Checks the single-instance link between copies of the program. A TSingleInstance that listens
 * under a name answers requests sent under that name from another thread. The answer carries the
 * file given by its open-file provider, and RequestReceived carries the request. A send to a name
 * nobody listens on is reported as not reached. A second listener on a taken name is refused while
 * the first keeps listening. A leftover socket file with no listener does not stop a new listener
 * from starting. ServerNameFor is checked to depend on the settings path once resolved and on the
 * user id.
 */
#include "testmain.h"

#include "ui/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>
#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A name no other test process uses.
QString uniqueName() {
    // The prefix plus 16 hex characters of a fresh UUID keeps names apart between runs while
    // keeping a path built from them short; leaveStaleSocket below refuses paths that do not fit
    // sun_path.
    return QStringLiteral("orvanta-test-") + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

// Sends from another thread (the client blocks; the server answers from this thread's event
// loop) and waits for the answer.
TSingleInstance::TAnswer sendAndWait(const QString& Name, TSingleInstance::TRequest Request) {
    // Send blocks for up to 2000 ms, so it runs on its own thread; run here it would stall this
    // thread's event loop, which the server needs in order to answer.
    auto answer = std::async(
        std::launch::async, [Name, Request] { return TSingleInstance::Send(Name, Request, 2000); });
    // Spins the event loop until the future is ready or 10 s pass; if the wait times out, get()
    // below still blocks until Send returns.
    QTest::qWaitFor(
        [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        10000);
    return answer.get();
}

// What a program that died leaves: the socket file, with nobody listening on it.
bool leaveStaleSocket(const QString& Path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Value-initialised, so the byte after the copied path is already the terminating zero.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(Path);
    // A path exactly as long as sun_path is refused too, since it would leave no room for that
    // zero.
    if (fd < 0 || size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // Binding creates the file, but with no listen() a connect to it is refused, just as for the
    // socket of a program that died.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd); // the file stays
    return bound;
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void requestReachesTheRunningProgram_data();
    void requestReachesTheRunningProgram();
    void nobodyListening();
    void secondListenerIsRefused();
    void staleSocketDoesNotBlockStart();
    void nameIsPerSettingsFile();
};

void TestSingleInstance::requestReachesTheRunningProgram_data() {
    QTest::addColumn<int>("request");
    QTest::newRow("activate") << int(TSingleInstance::rqActivate);
    QTest::newRow("quick add") << int(TSingleInstance::rqQuickAdd);
}

void TestSingleInstance::requestReachesTheRunningProgram() {
    QFETCH(int, request);
    const QString name = uniqueName();
    TSingleInstance server(name);
    server.SetOpenFileProvider([] { return QStringLiteral("/home/u/Úkoly.orv"); });
    QVERIFY2(server.Listen(), qPrintable(server.GetError()));
    QSignalSpy received(&server, &TSingleInstance::RequestReceived);
    // The request travels through the data table as an int and is cast back to the enum here.
    const TSingleInstance::TAnswer answer = sendAndWait(name, TSingleInstance::TRequest(request));
    QVERIFY(answer.Reached);
    QCOMPARE(answer.OpenFile, QStringLiteral("/home/u/Úkoly.orv"));
    // The signal may come after Send has returned, so QTRY_COMPARE keeps processing events until
    // it arrives.
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).value<TSingleInstance::TRequest>(),
             TSingleInstance::TRequest(request));
}

void TestSingleInstance::nobodyListening() {
    const TSingleInstance::TAnswer answer =
        TSingleInstance::Send(uniqueName(), TSingleInstance::rqActivate, 500);
    QVERIFY(!answer.Reached);
}

void TestSingleInstance::secondListenerIsRefused() {
    const QString name = uniqueName();
    TSingleInstance first(name);
    QVERIFY(first.Listen());
    TSingleInstance second(name);
    QVERIFY(!second.Listen()); // the first one answers: it keeps the name
    QVERIFY(first.IsListening());
}

void TestSingleInstance::staleSocketDoesNotBlockStart() {
    const QString name = uniqueName();
    // The stale file sits in the temp directory under the bare name, where this test expects the
    // server's socket; Listen must still succeed over it.
    QVERIFY(leaveStaleSocket(QDir::tempPath() + QLatin1Char('/') + name));
    TSingleInstance server(name);
    QVERIFY2(server.Listen(), qPrintable(server.GetError()));
    QSignalSpy received(&server, &TSingleInstance::RequestReceived);
    QVERIFY(sendAndWait(name, TSingleInstance::rqActivate).Reached);
    QTRY_COMPARE(received.count(), 1);
}

void TestSingleInstance::nameIsPerSettingsFile() {
    const QString a = TSingleInstance::ServerNameFor(QStringLiteral("/tmp/a/Orvanta.ini"));
    // The '..' path leads to the same file and must give the same name; another directory must
    // give a different one, and the user id keeps users apart.
    QCOMPARE(TSingleInstance::ServerNameFor(QStringLiteral("/tmp/a/../a/Orvanta.ini")), a);
    QVERIFY(TSingleInstance::ServerNameFor(QStringLiteral("/tmp/b/Orvanta.ini")) != a);
    QVERIFY(a.contains(QString::number(::getuid())));
}

ORV_TEST_CLASS(TestSingleInstance)

#include "singleinstance_test.moc"
