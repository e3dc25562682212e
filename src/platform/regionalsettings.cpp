/*
 * Answers date, time, number and text-comparison questions from one process-wide state: the system
 * locale, unless SetFixed or SetFixedUiLanguages pinned others. Formats are resolved lazily and
 * cached. SetFixed and Reset clear those caches, and fastFormats recompiles its token lists
 * whenever the resolved format text changes. Formatting and parsing first try a small hand-written
 * reader for purely numeric formats and fall back to QLocale. ParseDateTime then also accepts ISO
 * 8601 and three fixed C-locale layouts.
 */
#include "platform/regionalsettings.h"

#include <QCollator>
#include <QRegularExpression>
#include <optional>

namespace {

// Every member starts empty; an empty format or collator means it is resolved on next use.
struct TState {
    std::optional<QLocale> Locale;
    QStringList UiLanguages; // fixed by SetFixedUiLanguages, or empty
    QString ShortDate;       // fixed by SetFixed, or empty
    QString LongTime;
    // The formats in use, resolved once (the locale's formats need normalising).
    QString DateFormat;
    QString TimeFormat;
    QString TimeFormatNoSeconds;
    // Collators are costly to build; keep one of each kind for the current locale.
    std::optional<QCollator> Sensitive;
    std::optional<QCollator> Insensitive;
};

TState& state() {
    static TState s;
    return s;
}

// A date-time format reduced to numeric fields and literal separators, read without the
// cost of QLocale's general parser. Formats with names (MMM, dddd) are not fast-readable.
struct TFastFormat {
    enum TKind { fkLiteral, fkDay, fkMonth, fkYear, fkHour, fkHour12, fkMinute, fkSecond, fkAmPm };
    struct TToken {
        TKind Kind;
        QChar Literal;
        int Width; // 2 for zero-padded fields
    };
    std::vector<TToken> Tokens;
    // False when the format holds anything the fast code cannot handle: names, quotes, unknown
    // letters, or a year other than yyyy.
    bool Usable = false;

    static TFastFormat Compile(const QString& Format) {
        TFastFormat f;
        f.Usable = true;
        // The loop stops at the first unusable field, since f.Usable is part of the condition; a
        // later case would otherwise overwrite a false with true.
        for (int i = 0; i < Format.size() && f.Usable;) {
            const QChar ch = Format.at(i);
            int run = 1;
            // A run is a maximal stretch of one repeated character; in "dd.MM.yyyy" the runs are
            // dd, ., MM, . and yyyy.
            while (i + run < Format.size() && Format.at(i + run) == ch)
                ++run;
            switch (ch.unicode()) {
            case 'd':
                f.Usable = run <= 2;
                f.Tokens.push_back({fkDay, {}, run});
                break;
            case 'M':
                f.Usable = run <= 2;
                f.Tokens.push_back({fkMonth, {}, run});
                break;
            case 'y':
                // Only four-digit years are fast. Write prints the year unpadded, which DateToStr
                // guards by limiting years to 1000-9999.
                f.Usable = run == 4;
                f.Tokens.push_back({fkYear, {}, run});
                break;
            case 'H':
                f.Usable = run <= 2;
                f.Tokens.push_back({fkHour, {}, run});
                break;
            case 'h':
                f.Usable = run <= 2;
                f.Tokens.push_back({fkHour12, {}, run});
                break;
            case 'm':
                f.Usable = run <= 2;
                f.Tokens.push_back({fkMinute, {}, run});
                break;
            case 's':
                f.Usable = run <= 2;
                f.Tokens.push_back({fkSecond, {}, run});
                break;
            case 'A':
            case 'a':
                // Only AP or ap is accepted; run is forced to 2 so that the P is consumed together
                // with the A.
                f.Usable =
                    run == 1 && i + 1 < Format.size() &&
                    (Format.at(i + 1) == QLatin1Char('P') || Format.at(i + 1) == QLatin1Char('p'));
                f.Tokens.push_back({fkAmPm, {}, run});
                run = 2;
                break;
            case '\'':
                // Quoted literals are left to QLocale.
                f.Usable = false;
                break;
            default:
                // Any other letter is an unknown field, so the format is not fast; digits and
                // punctuation become one literal token per character.
                if (ch.isLetter())
                    f.Usable = false;
                for (int k = 0; k < run; ++k)
                    f.Tokens.push_back({fkLiteral, ch, 1});
            }
            i += run;
        }
        return f;
    }

    // Appends the text of the moment in this format.
    void Write(QString& Out, const QDate& Date, const QTime& Time) const {
        // Width 2 pads 0-9 with one zero, so 7 becomes "07"; larger values print as they are.
        auto number = [&Out](int Value, int Width) {
            if (Width >= 2 && Value < 10)
                Out += QLatin1Char('0');
            Out += QString::number(Value);
        };
        for (const TToken& t : Tokens) {
            switch (t.Kind) {
            case fkLiteral:
                Out += t.Literal;
                break;
            case fkDay:
                number(Date.day(), t.Width);
                break;
            case fkMonth:
                number(Date.month(), t.Width);
                break;
            case fkYear:
                number(Date.year(), 1);
                break;
            case fkHour:
                number(Time.hour(), t.Width);
                break;
            case fkHour12:
                // Midnight and noon print as 12: hour 0 gives 12, and hour 13 gives 1.
                number(Time.hour() % 12 == 0 ? 12 : Time.hour() % 12, t.Width);
                break;
            case fkMinute:
                number(Time.minute(), t.Width);
                break;
            case fkSecond:
                number(Time.second(), t.Width);
                break;
            case fkAmPm:
                // These are the English markers whatever the locale.
                Out += Time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
                break;
            }
        }
    }

    // Reads Text from Pos; on success Pos is past the last character read.
    bool Read(const QString& Text, int& Pos, int& Day, int& Month, int& Year, int& Hour,
              int& Minute, int& Second) const {
        int pm = -1;
        bool hour12 = false;
        for (const TToken& t : Tokens) {
            if (t.Kind == fkLiteral) {
                // A blank in the format matches one or more whitespace characters in the text, and
                // at least one is required.
                if (t.Literal == QLatin1Char(' ')) { // one or more blanks
                    if (Pos >= Text.size() || !Text.at(Pos).isSpace())
                        return false;
                    while (Pos < Text.size() && Text.at(Pos).isSpace())
                        ++Pos;
                } else if (Pos < Text.size() && Text.at(Pos) == t.Literal) {
                    ++Pos;
                } else {
                    return false;
                }
                continue;
            }
            if (t.Kind == fkAmPm) {
                // Upper-casing lets "am" and "pm" match too.
                const QString rest = Text.mid(Pos, 2).toUpper();
                if (rest == QLatin1String("AM"))
                    pm = 0;
                else if (rest == QLatin1String("PM"))
                    pm = 1;
                else
                    return false;
                Pos += 2;
                continue;
            }
            // Numbers are read greedily up to the field's width, so "5" and "05" both fit d, while
            // a year needs exactly four digits.
            const int maxDigits = t.Kind == fkYear ? 4 : 2;
            int value = 0, digits = 0;
            // Only ASCII digits are taken; isDigit alone would also accept digits of other
            // scripts, whose code minus '0' is not their value.
            while (Pos < Text.size() && digits < maxDigits && Text.at(Pos).isDigit() &&
                   Text.at(Pos).unicode() < 128) {
                value = value * 10 + (Text.at(Pos).unicode() - '0');
                ++Pos;
                ++digits;
            }
            if (digits == 0 || (t.Kind == fkYear && digits != 4))
                return false;
            switch (t.Kind) {
            case fkDay:
                Day = value;
                break;
            case fkMonth:
                Month = value;
                break;
            case fkYear:
                Year = value;
                break;
            case fkHour:
                Hour = value;
                break;
            case fkHour12:
                Hour = value;
                hour12 = true;
                break;
            case fkMinute:
                Minute = value;
                break;
            case fkSecond:
                Second = value;
                break;
            default:
                break;
            }
        }
        // This converts a 12-hour reading: 12 AM is 0, 12 PM is 12 and 1 PM is 13. A missing
        // marker or an hour outside 1-12 fails.
        if (hour12) {
            if (pm < 0 || Hour < 1 || Hour > 12)
                return false;
            Hour = Hour % 12 + (pm == 1 ? 12 : 0);
        }
        return true;
    }
};

struct TFastFormats {
    QString DateFormat, TimeFormat;
    TFastFormat Date, Time, TimeNoSeconds;
};

// The resolved format text is compared on each call, and the formats are recompiled only when it
// changed, for example after SetFixed or Reset.
TFastFormats& fastFormats() {
    static TFastFormats f;
    const QString date = TRegionalSettings::ShortDateFormat();
    const QString time = TRegionalSettings::LongTimeFormat();
    if (f.DateFormat != date || f.TimeFormat != time) {
        f.DateFormat = date;
        f.TimeFormat = time;
        f.Date = TFastFormat::Compile(date);
        f.Time = TFastFormat::Compile(time);
        f.TimeNoSeconds = TFastFormat::Compile(TRegionalSettings::LongTimeFormatWithoutSeconds());
    }
    return f;
}

QCollator& collator(bool CaseSensitive) {
    TState& s = state();
    std::optional<QCollator>& c = CaseSensitive ? s.Sensitive : s.Insensitive;
    if (!c) {
        c.emplace(TRegionalSettings::Locale());
        c->setCaseSensitivity(CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
        // With numeric mode off, "10" sorts before "9" as plain text.
        c->setNumericMode(false);
    }
    return *c;
}

} // namespace

QLocale TRegionalSettings::Locale() {
    const TState& s = state();
    return s.Locale ? *s.Locale : QLocale::system();
}

// Widens every year run to four digits, so "dd/MM/yy" becomes "dd/MM/yyyy"; a format already
// holding yyyy is returned unchanged.
QString TRegionalSettings::FourDigitYear(const QString& DateFormat) {
    QString f = DateFormat;
    if (f.contains(QLatin1String("yyyy")))
        return f;
    static const QRegularExpression yy(QStringLiteral("y+"));
    f.replace(yy, QStringLiteral("yyyy"));
    return f;
}

QString TRegionalSettings::WithoutTimeZone(const QString& TimeFormat) {
    QString f = TimeFormat;
    // Drops time-zone fields along with their surrounding blanks and optional parentheses;
    // "HH:mm:ss t" becomes "HH:mm:ss".
    static const QRegularExpression zone(QStringLiteral("\\s*\\(?t+\\)?\\s*"));
    f.replace(zone, QStringLiteral(" "));
    return f.trimmed();
}

QString TRegionalSettings::ShortDateFormat() {
    TState& s = state();
    // A format fixed by SetFixed wins over the locale's.
    if (s.DateFormat.isEmpty())
        s.DateFormat = !s.ShortDate.isEmpty()
                           ? s.ShortDate
                           : FourDigitYear(Locale().dateFormat(QLocale::ShortFormat));
    return s.DateFormat;
}

QString TRegionalSettings::LongTimeFormat() {
    TState& s = state();
    if (s.TimeFormat.isEmpty())
        s.TimeFormat = !s.LongTime.isEmpty()
                           ? s.LongTime
                           : WithoutTimeZone(Locale().timeFormat(QLocale::LongFormat));
    return s.TimeFormat;
}

QString TRegionalSettings::LongTimeFormatWithoutSeconds() {
    TState& s = state();
    if (s.TimeFormatNoSeconds.isEmpty()) {
        // Removes the seconds together with one preceding separator and any fraction:
        // "HH:mm:ss.zzz" becomes "HH:mm", and "h:mm:ss AP" becomes "h:mm AP".
        static const QRegularExpression seconds(QStringLiteral("[^A-Za-z]?s{1,2}(\\.z+)?"));
        s.TimeFormatNoSeconds = LongTimeFormat().remove(seconds).trimmed();
    }
    return s.TimeFormatNoSeconds;
}

QChar TRegionalSettings::DecimalSeparator() {
    const QString d = Locale().decimalPoint();
    // An empty separator falls back to a point; only the first character of a longer separator is
    // used.
    return d.isEmpty() ? QChar('.') : d.at(0);
}

int TRegionalSettings::CompareText(const QString& A, const QString& B, bool CaseSensitive) {
    return collator(CaseSensitive).compare(A, B);
}

const QCollator& TRegionalSettings::Collator(bool CaseSensitive) {
    return collator(CaseSensitive);
}

QString TRegionalSettings::DateToStr(const QDate& Date) {
    const TFastFormats& f = fastFormats();
    // The year range keeps the unpadded year write exact; other dates, and formats that are not
    // fast, go through QLocale.
    if (f.Date.Usable && Date.isValid() && Date.year() >= 1000 && Date.year() <= 9999) {
        QString out;
        out.reserve(12);
        f.Date.Write(out, Date, QTime());
        return out;
    }
    return Locale().toString(Date, ShortDateFormat());
}

QString TRegionalSettings::TimeToStr(const QTime& Time) {
    const TFastFormats& f = fastFormats();
    if (f.Time.Usable && Time.isValid()) {
        QString out;
        out.reserve(12);
        f.Time.Write(out, QDate(), Time);
        return out;
    }
    return Locale().toString(Time, LongTimeFormat());
}

QString TRegionalSettings::DateTimeToStr(const QDateTime& Moment) {
    QString text = DateToStr(Moment.date());
    // A midnight time is left out, so a moment at 00:00 prints as its date alone.
    if (Moment.time() != QTime(0, 0))
        text += QLatin1Char(' ') + TimeToStr(Moment.time());
    return text;
}

void TRegionalSettings::SetFixed(const QLocale& Locale, const QString& ShortDate,
                                 const QString& LongTime) {
    TState& s = state();
    s.Locale = Locale;
    s.ShortDate = ShortDate;
    s.LongTime = LongTime;
    // Every cached format and collator is cleared, so the next use resolves them from the new
    // values.
    s.DateFormat.clear();
    s.TimeFormat.clear();
    s.TimeFormatNoSeconds.clear();
    s.Sensitive.reset();
    s.Insensitive.reset();
}

QStringList TRegionalSettings::UiLanguages() {
    const TState& s = state();
    // Languages fixed by SetFixedUiLanguages win over the system's list.
    return s.UiLanguages.isEmpty() ? QLocale::system().uiLanguages() : s.UiLanguages;
}

void TRegionalSettings::SetFixedUiLanguages(const QStringList& Languages) {
    state().UiLanguages = Languages;
}

void TRegionalSettings::Reset() {
    TState& s = state();
    // Restores the system locale and languages and clears every cache.
    s = TState();
}

QString TRegionalSettings::LooseFormat(const QString& Format) {
    QString out;
    // For example, "dd.MM.yyyy HH:mm" becomes "d.M.yyyy H:m".
    for (int i = 0; i < Format.size();) {
        const QChar ch = Format.at(i);
        int run = 1;
        while (i + run < Format.size() && Format.at(i + run) == ch)
            ++run;
        // Two-letter numeric fields (dd, MM, HH, hh, mm, ss) become their one-letter forms,
        // which read one or two digits. Names (MMM, dddd) and years stay as they are.
        if (run == 2 && QStringLiteral("dMHhms").contains(ch))
            out += ch;
        else
            out += QString(run, ch);
        i += run;
    }
    return out;
}

namespace {

// The regional form through the fast reader: date, optionally blanks and the long time
// (with or without seconds).
bool parseRegionalFast(const QString& Text, QDate* Date, QTime* Time, bool* Usable) {
    const TFastFormats& f = fastFormats();
    *Usable = f.Date.Usable && f.Time.Usable;
    // The fast path needs both the date format and the long time format to compile; the caller
    // uses this flag to decide whether to try QLocale.
    if (!*Usable)
        return false;
    int pos = 0, day = 0, month = 0, year = 0;
    int h = 0, m = 0, s = 0;
    if (!f.Date.Read(Text, pos, day, month, year, h, m, s))
        return false;
    const QDate d(year, month, day);
    if (!d.isValid())
        return false;
    QTime t(0, 0);
    // Text after the date must start with whitespace and then match the long time, or the time
    // without seconds, right to its end.
    if (pos < Text.size()) {
        if (!Text.at(pos).isSpace())
            return false;
        while (pos < Text.size() && Text.at(pos).isSpace())
            ++pos;
        bool ok = false;
        for (const TFastFormat* tf : {&f.Time, &f.TimeNoSeconds}) {
            int p = pos;
            h = m = s = 0;
            // The first format that reads through to the end decides; an impossible time such as
            // 25:00 then fails instead of trying the next format.
            if (tf->Usable && tf->Read(Text, p, day, month, year, h, m, s) && p == Text.size()) {
                ok = QTime::isValid(h, m, s, 0);
                if (ok)
                    t = QTime(h, m, s);
                break;
            }
        }
        if (!ok)
            return false;
    }
    *Date = d;
    *Time = t;
    return true;
}

bool splitParse(const QLocale& Locale, const QString& Text, const QString& DateFormat,
                const QStringList& TimeFormats, QDate* Date, QTime* Time) {
    // A text that is a date alone gives midnight.
    const QDate dateOnly = Locale.toDate(Text, DateFormat);
    if (dateOnly.isValid()) {
        *Date = dateOnly;
        *Time = QTime(0, 0);
        return true;
    }
    // Date and time are read apart (the date format may hold blanks itself).
    for (qsizetype i = Text.indexOf(QLatin1Char(' ')); i > 0;
         i = Text.indexOf(QLatin1Char(' '), i + 1)) {
        // Each blank is tried in turn as the split point, so a date format containing blanks such
        // as "d MMM yyyy" still finds its end.
        const QDate d = Locale.toDate(Text.left(i).trimmed(), DateFormat);
        if (!d.isValid())
            continue;
        for (const QString& tf : TimeFormats) {
            const QTime t = Locale.toTime(Text.mid(i + 1).trimmed(), tf);
            if (t.isValid()) {
                *Date = d;
                *Time = t;
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool TRegionalSettings::ParseDateTime(const QString& Text, QDate* Date, QTime* Time) {
    const QString text = Text.trimmed();
    if (text.isEmpty())
        return false;
    QDate d;
    QTime t;
    bool usable = false;
    bool ok = parseRegionalFast(text, &d, &t, &usable);
    // QLocale's parser is tried only when the fast reader was unusable; a text that a usable fast
    // reader rejected goes straight to ISO.
    if (!ok && !usable) {
        const QString noSeconds = LooseFormat(LongTimeFormatWithoutSeconds());
        ok = splitParse(Locale(), text, LooseFormat(ShortDateFormat()),
                        {LooseFormat(LongTimeFormat()), noSeconds}, &d, &t);
    }
    if (!ok) {
        // This is the ISO 8601 form, with or without milliseconds.
        const QDateTime iso = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (iso.isValid()) {
            d = iso.date();
            t = iso.time();
            ok = true;
        }
    }
    if (!ok) {
        const QLocale c = QLocale::c();
        // Fixed C-locale layouts come last: day.month.year with 24-hour times, month/day/year with
        // 12- or 24-hour times, and year-month-day. The first to match wins.
        ok = splitParse(c, text, QStringLiteral("d.M.yyyy"), {"H:m:s", "H:m"}, &d, &t) ||
             splitParse(c, text, QStringLiteral("M/d/yyyy"), {"h:m:s AP", "h:m AP", "H:m:s", "H:m"},
                        &d, &t) ||
             splitParse(c, text, QStringLiteral("yyyy-M-d"), {"H:m:s", "H:m"}, &d, &t);
    }
    if (!ok)
        return false;
    // Either output may be null when the caller wants only the other.
    if (Date)
        *Date = d;
    if (Time)
        *Time = t;
    return true;
}
