#include "ui/website.h"

#include "i18n/languagesengine.h"

QString WebSiteHost() {
    const TLanguagesEngine* engine = TLanguagesEngine::GetCurrent();
    return QStringLiteral("www.orvanta.") +
           (engine ? engine->GetActiveLanguageDomainSuffix() : QStringLiteral("com"));
}

QUrl SupportUrl() {
    const TLanguagesEngine* engine = TLanguagesEngine::GetCurrent();
    const bool czech = engine && engine->GetActiveLanguage() == lnCzech;
    return QUrl(QStringLiteral("https://") + WebSiteHost() +
                (czech ? QStringLiteral("/podpora") : QStringLiteral("/support")));
}
