#include "testenv.h"

#include "platform/clock.h"
#include "platform/regionalsettings.h"
#include "platform/scripteddialogservice.h"

#include <QLocale>
#include <QTest>

TCore* Core = nullptr;

namespace OrvTest {

QDateTime FixedNow() {
    return QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0));
}

TScriptedDialogService& Dialogs() {
    static TScriptedDialogService dialogs;
    return dialogs;
}

void InstallFixedEnvironment() {
    // The update check of a shown window asks this machine's discard port (refused at once)
    // unless a test points it at its own server: no test reaches the network.
    if (qEnvironmentVariableIsEmpty("ORVANTA_UPDATE_SERVER"))
        qputenv("ORVANTA_UPDATE_SERVER", "http://127.0.0.1:9");
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    TRegionalSettings::SetFixed(QLocale(QLocale::Czech, QLocale::CzechRepublic),
                                QStringLiteral("d.M.yyyy"), QStringLiteral("H:mm:ss"));
    // Czech formats, but an English-speaking desktop: a first start speaks English.
    TRegionalSettings::SetFixedUiLanguages({QStringLiteral("en-US")});
    TClock::SetFixed(FixedNow());
    TDialogService::SetInstance(&Dialogs());
}

void ResetEnvironment() {
    TClock::SetFixed(FixedNow());
    Dialogs().Clear();
}

void ExpectOk(const TResult& Result, const char* Statement, const char* File, int Line) {
    if (Result.Ok && !Result.HasMessage())
        return;
    const QString what = QStringLiteral("%1 reported: %2 | %3")
                             .arg(QString::fromLatin1(Statement), Result.Message, Result.Details);
    QTest::qFail(qPrintable(what), File, Line);
}

} // namespace OrvTest
