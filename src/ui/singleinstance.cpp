#include "ui/singleinstance.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <unistd.h>

namespace {

const char* requestWord(TSingleInstance::TRequest Request) {
    return Request == TSingleInstance::rqQuickAdd ? "quick-add" : "activate";
}

// The longest request line a client may send; anything longer is not ours.
constexpr qint64 MaxRequestLength = 64;

} // namespace

TSingleInstance::TSingleInstance(const QString& ServerName, QObject* Parent)
    : QObject(Parent), Name(ServerName) {}

TSingleInstance::~TSingleInstance() {
    if (Server)
        Server->close(); // removes the socket file
}

QString TSingleInstance::ServerNameFor(const QString& IniPath) {
    const QByteArray path = QFileInfo(IniPath).absoluteFilePath().toUtf8();
    const QByteArray digest = QCryptographicHash::hash(path, QCryptographicHash::Md5).toHex();
    return QStringLiteral("orvanta-%1-%2")
        .arg(::getuid())
        .arg(QString::fromLatin1(digest.left(16)));
}

bool TSingleInstance::Listen() {
    if (IsListening())
        return true;
    // Someone answering means another program runs and keeps the name. A socket file nobody
    // listens on is what a crash leaves behind: it must not keep the program from starting.
    QLocalSocket probe;
    probe.connectToServer(Name);
    if (probe.waitForConnected(1000)) {
        probe.abort();
        Error = QStringLiteral("another program listens on %1").arg(Name);
        return false;
    }
    QLocalServer::removeServer(Name);
    if (!Server) {
        Server = new QLocalServer(this);
        Server->setSocketOptions(QLocalServer::UserAccessOption); // this user only
        connect(Server, &QLocalServer::newConnection, this, &TSingleInstance::OnNewConnection);
    }
    if (Server->listen(Name))
        return true;
    Error = Server->errorString();
    return false;
}

bool TSingleInstance::IsListening() const {
    return Server && Server->isListening();
}

void TSingleInstance::OnNewConnection() {
    while (QLocalSocket* socket = Server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        // A client that never finishes its line is not kept waiting on forever.
        QTimer::singleShot(5000, socket, [socket] { socket->abort(); });
        if (socket->bytesAvailable() > 0)
            OnReadyRead(socket);
    }
}

void TSingleInstance::OnReadyRead(QLocalSocket* Socket) {
    if (!Socket->canReadLine()) {
        if (Socket->bytesAvailable() > MaxRequestLength)
            Socket->abort();
        return;
    }
    const QByteArray line = Socket->readLine(MaxRequestLength).trimmed();
    TRequest request;
    if (line == requestWord(rqQuickAdd))
        request = rqQuickAdd;
    else if (line == requestWord(rqActivate))
        request = rqActivate;
    else {
        Socket->abort();
        return;
    }
    const QString file = OpenFile ? OpenFile() : QString();
    Socket->write(file.toUtf8() + '\n');
    Socket->flush();
    Socket->disconnectFromServer();
    // The client has its answer before the window acts, so it never waits on a dialog.
    emit RequestReceived(request);
}

TSingleInstance::TAnswer TSingleInstance::Send(const QString& ServerName, TRequest Request,
                                               int TimeoutMs) {
    TAnswer answer;
    QLocalSocket socket;
    socket.connectToServer(ServerName);
    if (!socket.waitForConnected(TimeoutMs))
        return answer;
    socket.write(QByteArray(requestWord(Request)) + '\n');
    if (!socket.waitForBytesWritten(TimeoutMs))
        return answer;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(TimeoutMs))
            return answer;
    answer.Reached = true;
    answer.OpenFile = QString::fromUtf8(socket.readLine()).chopped(1);
    return answer;
}
