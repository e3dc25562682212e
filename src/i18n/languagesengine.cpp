/*
 * Keeps the interface's localised texts. Each registration is appended to a list and indexed per
 * language twice: by exact key, and by key with A-Z folded. In both indexes the earliest
 * registration of a key wins. GetString tries the exact index, then the folded one, and falls back
 * to the key itself. A file-level pointer names the engine LngStr reads from; it does not own that
 * engine.
 */
#include "i18n/languagesengine.h"

#include "platform/debuglog.h"

namespace {

// The indexes have one slot per language; anything outside the enumeration finds nothing.
bool IsKnownLanguage(TLanguage Language) {
    // Exact and Folded have two slots each, so this guard keeps any other value from indexing past
    // them.
    return Language == lnCzech || Language == lnEnglish;
}

} // namespace

QString FoldAsciiCase(const QString& Text) {
    QString result = Text;
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            c = QChar(char16_t(u + (u'a' - u'A')));
    }
    return result;
}

void TLocalStrings::RegisterString(const QString& Ident, TLanguage Language, const QString& Text) {
    const int index = int(Items.size());
    Items.push_back(TLocalString{Language, Ident, Text});
    // Entries of an unknown language stay in the list but can never be found.
    if (!IsKnownLanguage(Language))
        return;
    // An existing index entry is left alone: the earliest registration stays the answer.
    if (!Exact[Language].contains(Ident))
        Exact[Language].insert(Ident, index);
    const QString folded = FoldAsciiCase(Ident);
    if (!Folded[Language].contains(folded))
        Folded[Language].insert(folded, index);
}

int TLocalStrings::FindExact(const QString& Ident, TLanguage Language) const {
    if (!IsKnownLanguage(Language))
        return -1;
    return Exact[Language].value(Ident, -1);
}

int TLocalStrings::FindFolded(const QString& Ident, TLanguage Language) const {
    if (!IsKnownLanguage(Language))
        return -1;
    return Folded[Language].value(FoldAsciiCase(Ident), -1);
}

TLanguagesEngine::TLanguagesEngine() {
    Initialize();
}

void TLanguagesEngine::Initialize() {
    RegisterStrings();
}

QString TLanguagesEngine::GetString(const QString& Ident) const {
    int index = LocalStrings.FindExact(Ident, ActiveLanguage);
    // A slip in case still finds the text: "about" folds to the same key as "About".
    if (index < 0)
        index = LocalStrings.FindFolded(Ident, ActiveLanguage);
    if (index >= 0)
        return LocalStrings.At(index).Text;
    // A missing key is shown as itself; the trace records each request so it can be added.
    OrvLog(QStringLiteral("String \"") + Ident + QStringLiteral("\" was not found for ") +
           GetActiveLanguageStr());
    return Ident;
}

QString TLanguagesEngine::GetActiveLanguageStr() const {
    // Every value other than lnCzech reads as English.
    return ActiveLanguage == lnCzech ? QStringLiteral("Czech") : QStringLiteral("English");
}

QString TLanguagesEngine::GetActiveLanguageDomainSuffix() const {
    return ActiveLanguage == lnCzech ? QStringLiteral("cz") : QStringLiteral("com");
}

namespace {
const TLanguagesEngine* CurrentEngine = nullptr;
} // namespace

void TLanguagesEngine::SetCurrent(const TLanguagesEngine* Engine) {
    CurrentEngine = Engine;
}

const TLanguagesEngine* TLanguagesEngine::GetCurrent() {
    return CurrentEngine;
}

QString LngStr(const QString& Key) {
    return CurrentEngine ? CurrentEngine->GetString(Key) : Key;
}
