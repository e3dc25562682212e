#pragma once

#include <QCollator>
#include <QDateTime>
#include <QLocale>
#include <QString>

// The user's regional settings: date and time formats, decimal separator and locale-aware
// text comparison. Taken from the system locale; tests fix them. The short date always has a
// four-digit year and the long time never a time zone, so that texts written with them read
// back.
class TRegionalSettings {
public:
    static QLocale Locale();
    static QString ShortDateFormat();
    static QString LongTimeFormat();
    // The long time without its seconds (and the separator before them).
    static QString LongTimeFormatWithoutSeconds();
    static QChar DecimalSeparator();

    // Locale-aware comparison (<0, 0, >0).
    static int CompareText(const QString& A, const QString& B, bool CaseSensitive);
    // The collator behind CompareText, for callers that cache sort keys.
    static const QCollator& Collator(bool CaseSensitive);

    static QString DateToStr(const QDate& Date);
    static QString TimeToStr(const QTime& Time);
    // Short date, a blank and the long time; the time is left out at exactly midnight.
    static QString DateTimeToStr(const QDateTime& Moment);

    // Reads a date-time text: the regional short date with an optional long time (leading
    // zeros optional, seconds optional), then the common forms ISO 8601, d.M.yyyy H:mm[:ss]
    // and M/d/yyyy h:mm[:ss] AP, so that a file written under other regional settings keeps
    // its dates. Date and time come back apart (a time in a summer-time gap stays as written);
    // the time is 00:00 when the text has none. False when no form fits.
    static bool ParseDateTime(const QString& Text, QDate* Date, QTime* Time);
    // The format with numeric fields loosened to accept one or two digits.
    static QString LooseFormat(const QString& Format);

    // The languages the desktop asks programs to speak, best first ("cs-CZ", "en-US"; from
    // LANGUAGE, LC_MESSAGES and LANG), unless fixed.
    static QStringList UiLanguages();
    static void SetFixedUiLanguages(const QStringList& Languages);

    // Fixes the settings (tests, reproducible output). Empty formats take the locale's.
    static void SetFixed(const QLocale& Locale, const QString& ShortDate = QString(),
                         const QString& LongTime = QString());
    static void Reset();

    // Normalisations applied to Qt's formats; public for tests.
    static QString FourDigitYear(const QString& DateFormat);
    static QString WithoutTimeZone(const QString& TimeFormat);
};
