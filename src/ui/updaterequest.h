#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QTimer;

// What the update request tells the server.
struct TUpdateQuery {
    QString Version;   // the program's own version
    QString MachineId; // the anonymous machine identifier
    QString AppName;
    qsizetype ItemCount = 0; // items in the open data file, root and Inbox included
};

// One GET of the update server's answer, run by the event loop: the window stays usable while
// it waits. It gives up after the time limit, and when the answer grows beyond
// MaxAnswerBytes; either way, and on any network or HTTP error, it reports a failure.
class TUpdateRequest : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultTimeLimitMs = 10000;
    static constexpr qint64 MaxAnswerBytes = 64 * 1024;

    explicit TUpdateRequest(QObject* Parent = nullptr);
    ~TUpdateRequest() override;

    // Server + "/download/update.php?ver=...&uid=...&apl=...&mod=...", values encoded.
    static QUrl RequestUrl(const QUrl& Server, const TUpdateQuery& Query);

    // Sends the request (a running one is abandoned first). Finished follows once, later.
    void Start(const QUrl& Url);
    // Abandons a running request without reporting it.
    void Abort();
    bool IsRunning() const { return Reply != nullptr; }
    void SetTimeLimit(int Ms);
    int GetTimeLimit() const;

signals:
    // Ok is false on any failure; Body is the answer's text when Ok.
    void Finished(bool Ok, const QByteArray& Body);

private:
    void OnReadyRead();
    void OnFinished();
    void Fail();

    QNetworkAccessManager* Network = nullptr;
    QPointer<QNetworkReply> Reply;
    QTimer* Limit = nullptr;
    QByteArray Body;
    int Generation = 0; // counts Start and Abort, so that a late report of an old start is dropped
};
