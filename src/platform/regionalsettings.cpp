#include "platform/regionalsettings.h"

#include <QCollator>
#include <QRegularExpression>
#include <optional>

namespace {

struct TState {
    std::optional<QLocale> Locale;
    QString ShortDate;
    QString LongTime;
    // Collators are costly to build; keep one of each kind for the current locale.
    std::optional<QCollator> Sensitive;
    std::optional<QCollator> Insensitive;
};

TState& state() {
    static TState s;
    return s;
}

QCollator& collator(bool CaseSensitive) {
    TState& s = state();
    std::optional<QCollator>& c = CaseSensitive ? s.Sensitive : s.Insensitive;
    if (!c) {
        c.emplace(TRegionalSettings::Locale());
        c->setCaseSensitivity(CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
        c->setNumericMode(false);
    }
    return *c;
}

} // namespace

QLocale TRegionalSettings::Locale() {
    const TState& s = state();
    return s.Locale ? *s.Locale : QLocale::system();
}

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
    static const QRegularExpression zone(QStringLiteral("\\s*\\(?t+\\)?\\s*"));
    f.replace(zone, QStringLiteral(" "));
    return f.trimmed();
}

QString TRegionalSettings::ShortDateFormat() {
    const TState& s = state();
    if (!s.ShortDate.isEmpty())
        return s.ShortDate;
    return FourDigitYear(Locale().dateFormat(QLocale::ShortFormat));
}

QString TRegionalSettings::LongTimeFormat() {
    const TState& s = state();
    if (!s.LongTime.isEmpty())
        return s.LongTime;
    return WithoutTimeZone(Locale().timeFormat(QLocale::LongFormat));
}

QChar TRegionalSettings::DecimalSeparator() {
    const QString d = Locale().decimalPoint();
    return d.isEmpty() ? QChar('.') : d.at(0);
}

int TRegionalSettings::CompareText(const QString& A, const QString& B, bool CaseSensitive) {
    return collator(CaseSensitive).compare(A, B);
}

const QCollator& TRegionalSettings::Collator(bool CaseSensitive) {
    return collator(CaseSensitive);
}

QString TRegionalSettings::DateToStr(const QDate& Date) {
    return Locale().toString(Date, ShortDateFormat());
}

QString TRegionalSettings::TimeToStr(const QTime& Time) {
    return Locale().toString(Time, LongTimeFormat());
}

QString TRegionalSettings::DateTimeToStr(const QDateTime& Moment) {
    QString text = DateToStr(Moment.date());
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
    s.Sensitive.reset();
    s.Insensitive.reset();
}

void TRegionalSettings::Reset() {
    TState& s = state();
    s = TState();
}

QString TRegionalSettings::LooseFormat(const QString& Format) {
    QString out;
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

QDateTime TRegionalSettings::StrToDateTime(const QString& Text) {
    const QString text = Text.trimmed();
    if (text.isEmpty())
        return QDateTime();
    const QLocale locale = Locale();
    const QString date = LooseFormat(ShortDateFormat());
    const QString time = LooseFormat(LongTimeFormat());
    QStringList formats{date + QLatin1Char(' ') + time, date};
    // The long time without seconds, for hand-edited files.
    QString shortTime = time;
    shortTime.remove(QRegularExpression(QStringLiteral("[:.]s+")));
    if (shortTime != time)
        formats << date + QLatin1Char(' ') + shortTime;
    for (const QString& f : formats) {
        const QDateTime d = locale.toDateTime(text, f);
        if (d.isValid())
            return d;
    }
    QDateTime iso = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (iso.isValid())
        return iso.toLocalTime();
    const QLocale c = QLocale::c();
    for (const char* f :
         {"d.M.yyyy H:m:s", "d.M.yyyy H:m", "d.M.yyyy", "M/d/yyyy h:m:s AP", "M/d/yyyy h:m AP",
          "M/d/yyyy H:m:s", "M/d/yyyy H:m", "M/d/yyyy", "yyyy-M-d H:m:s", "yyyy-M-d"}) {
        const QDateTime d = c.toDateTime(text, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return QDateTime();
}
