#pragma once

#include <QHash>
#include <QString>
#include <vector>

// Interface languages, in this order.
enum TLanguage : unsigned char { lnCzech, lnEnglish };

// One localised text: a key in one language.
struct TLocalString {
    TLanguage Language;
    QString Ident;
    QString Text;
};

// The registered texts in registration order. Lookups go through indexes that keep the
// first registration of a key and language, so a second registration never wins.
class TLocalStrings {
public:
    void RegisterString(const QString& Ident, TLanguage Language, const QString& Text);
    int Count() const { return int(Items.size()); }
    const TLocalString& At(int Index) const { return Items[size_t(Index)]; }
    // Index of the first entry of this language whose key equals Ident exactly, or -1.
    int FindExact(const QString& Ident, TLanguage Language) const;
    // Index of the first entry of this language whose key equals Ident with only the
    // letters A-Z folded to a-z, or -1.
    int FindFolded(const QString& Ident, TLanguage Language) const;

private:
    std::vector<TLocalString> Items;
    QHash<QString, int> Exact[2];
    QHash<QString, int> Folded[2];
};

// The text of a key in the interface language (TLanguagesEngine::GetCurrent); the key itself
// when no engine is set. Like tr(), it is reachable from every layer above this one.
QString LngStr(const QString& Key);

// Folds only the 26 ASCII capitals; every other character stays as it is.
QString FoldAsciiCase(const QString& Text);

class TLanguagesEngine {
public:
    TLanguagesEngine(); // registers the whole built-in table; Czech is active

    // The engine the program's texts come from (LngStr); none: texts are their keys. The
    // program's composition sets it once its engine exists and clears it before the engine
    // goes.
    static void SetCurrent(const TLanguagesEngine* Engine);
    static const TLanguagesEngine* GetCurrent();

    void SetActiveLanguage(TLanguage Language) { ActiveLanguage = Language; }
    TLanguage GetActiveLanguage() const { return ActiveLanguage; }
    QString GetString(const QString& Ident) const;
    QString GetActiveLanguageStr() const;
    QString GetActiveLanguageDomainSuffix() const;
    const TLocalStrings& GetLocalStrings() const { return LocalStrings; }

private:
    void Initialize();
    void RegisterStrings();

    TLocalStrings LocalStrings;
    TLanguage ActiveLanguage = lnCzech;
};
