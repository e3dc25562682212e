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
