#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QLocalSocket;

// One window per user and settings file. The running window listens on a local socket; a
// second start of the program asks it, over that socket, to come to the front or to open
// quick add, and learns which data file it has open.
//
// The exchange is one line each way: the request ("activate" or "quick-add") and the
// answer, the running window's data file name.
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    enum TRequest { rqActivate, rqQuickAdd };
    Q_ENUM(TRequest)

    explicit TSingleInstance(const QString& ServerName, QObject* Parent = nullptr);
    ~TSingleInstance() override;

    // The socket's name for a settings file: per user, and per settings file, so that
    // sessions with --config FILE (and parallel test runs) never reach each other.
    static QString ServerNameFor(const QString& IniPath);

    // Starts listening. A socket file left by a program that died (nobody answers on it) is
    // removed first. False when another running program answers on the name, or listening
    // failed (GetError says why).
    bool Listen();
    bool IsListening() const;
    QString GetError() const { return Error; }
    // What the answer names as the open data file.
    void SetOpenFileProvider(std::function<QString()> Provider) { OpenFile = std::move(Provider); }

    struct TAnswer {
        bool Reached = false; // a running program answered
        QString OpenFile;     // its data file
    };
    // Client side: sends the request to the program listening on ServerName and waits for
    // its answer (at most TimeoutMs for each step). Blocking; needs no event loop.
    static TAnswer Send(const QString& ServerName, TRequest Request, int TimeoutMs = 3000);

signals:
    // A second start asked for this; raised after the answer went out.
    void RequestReceived(TSingleInstance::TRequest Request);

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* Socket);

    QString Name;
    QLocalServer* Server = nullptr;
    QString Error;
    std::function<QString()> OpenFile;
};
