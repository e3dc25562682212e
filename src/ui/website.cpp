/*
 * Builds the product web site's addresses from the active language, and the update server's
 * address from the build setting or the environment.
 */
#include "ui/website.h"

#include "i18n/languagesengine.h"
#include "orvversion.h"

QString WebSiteHost() {
    const TLanguagesEngine* engine = TLanguagesEngine::GetCurrent();
    // With no languages engine, the host ends in "com".
    return QStringLiteral("www.orvanta.") +
           (engine ? engine->GetActiveLanguageDomainSuffix() : QStringLiteral("com"));
}

QUrl SupportUrl() {
    const TLanguagesEngine* engine = TLanguagesEngine::GetCurrent();
    // Only Czech gets its own support path.
    const bool czech = engine && engine->GetActiveLanguage() == lnCzech;
    return QUrl(QStringLiteral("https://") + WebSiteHost() +
                (czech ? QStringLiteral("/podpora") : QStringLiteral("/support")));
}

QUrl UpdateServerUrl() {
    const QString overridden = qEnvironmentVariable("ORVANTA_UPDATE_SERVER");
    return QUrl(overridden.isEmpty() ? QStringLiteral(ORV_UPDATE_SERVER) : overridden);
}

QUrl DownloadUrl() {
    return QUrl(QStringLiteral("https://") + WebSiteHost() + QStringLiteral("/download"));
}
