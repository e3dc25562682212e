/*
 * Runs one GET against the update server under a time limit and a size limit, and reports the
 * result through Finished. Start abandons any earlier reply, sends the new one and arms the
 * single-shot timer. readyRead collects the body, and finished checks the status and emits. The
 * timer and the size check both end in Fail, which aborts and reports a failure.
 */
#include "ui/updaterequest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

TUpdateRequest::TUpdateRequest(QObject* Parent) : QObject(Parent) {
    Network = new QNetworkAccessManager(this);
    Limit = new QTimer(this);
    Limit->setSingleShot(true);
    Limit->setInterval(DefaultTimeLimitMs);
    connect(Limit, &QTimer::timeout, this, &TUpdateRequest::Fail);
}

TUpdateRequest::~TUpdateRequest() {
    Abort();
}

QUrl TUpdateRequest::RequestUrl(const QUrl& Server, const TUpdateQuery& Query) {
    QUrl url = Server;
    QString path = url.path();
    // Trailing slashes are dropped so the fixed path joins with exactly one slash: "/api//"
    // becomes "/api/download/update.php", and an empty path gives "/download/update.php".
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/download/update.php"));
    const auto value = [](const QString& Text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(Text));
    };
    url.setQuery(QStringLiteral("ver=") + value(Query.Version) + QStringLiteral("&uid=") +
                     value(Query.MachineId) + QStringLiteral("&apl=") + value(Query.AppName) +
                     QStringLiteral("&mod=") + QString::number(Query.ItemCount),
                 QUrl::StrictMode);
    return url;
}

void TUpdateRequest::Start(const QUrl& Url) {
    Abort();
    Body.clear();
    // Only web addresses are asked; anything else (a file, say) fails like an unreachable
    // server, reported from the event loop as every outcome is.
    const QString scheme = Url.scheme();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) {
        const int generation = Generation;
        // The deferred report checks the generation, so an Abort or another Start made before it
        // runs silences it.
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == Generation)
                emit Finished(false, {});
        });
        return;
    }
    QNetworkRequest request(Url);
    request.setRawHeader("Accept", "text/html, */*");
    Reply = Network->get(request);
    connect(Reply, &QNetworkReply::readyRead, this, &TUpdateRequest::OnReadyRead);
    connect(Reply, &QNetworkReply::finished, this, &TUpdateRequest::OnFinished);
    Limit->start();
}

void TUpdateRequest::Abort() {
    ++Generation;
    Limit->stop();
    if (QNetworkReply* reply = Reply.data()) {
        Reply = nullptr;
        // The reply is disconnected before the abort, so its own finished signal never reaches
        // OnFinished.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void TUpdateRequest::SetTimeLimit(int Ms) {
    Limit->setInterval(Ms);
}

int TUpdateRequest::GetTimeLimit() const {
    return Limit->interval();
}

void TUpdateRequest::OnReadyRead() {
    if (!Reply)
        return;
    // The answer is a few bytes; one that grows past the limit is not an answer.
    if (Body.size() + Reply->bytesAvailable() > MaxAnswerBytes) {
        Fail();
        return;
    }
    Body += Reply->readAll();
}

void TUpdateRequest::OnFinished() {
    if (!Reply)
        return;
    OnReadyRead();
    if (!Reply)
        return; // failed on the last bytes
    const int status = Reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Success needs both no network error and a 2xx status.
    const bool ok = Reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    Limit->stop();
    Reply->deleteLater();
    Reply = nullptr;
    const QByteArray body = ok ? Body : QByteArray();
    Body.clear();
    // Emitted last, after the state is reset, so a slot may start a new request.
    emit Finished(ok, body);
}

void TUpdateRequest::Fail() {
    // A timeout or overflow that arrives with no reply running reports nothing.
    const bool running = Reply != nullptr;
    Abort();
    Body.clear();
    if (running)
        emit Finished(false, {});
}
