#include "platform/updateanswer.h"

namespace {

// Blanks and control characters end an unquoted field and are skipped between fields.
bool isSpace(QChar C) {
    return C.unicode() <= 0x20;
}

// One part of a version as digits without leading zeros; false when it is not a whole
// number.
bool wholeNumber(const QString& Part, QString& Digits) {
    if (Part.isEmpty())
        return false;
    for (QChar c : Part)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    qsizetype first = 0;
    while (first < Part.size() - 1 && Part[first] == QLatin1Char('0'))
        ++first;
    Digits = Part.mid(first);
    return true;
}

// -1, 0 or 1 as A is less than, equal to or greater than B (digits without leading zeros).
int compareNumbers(const QString& A, const QString& B) {
    if (A.size() != B.size())
        return A.size() < B.size() ? -1 : 1;
    const int c = A.compare(B);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

struct TVersionParts {
    QString Major, Minor, Release;
};

TVersionParts splitVersion(const QString& Version) {
    TVersionParts p;
    const qsizetype dot1 = Version.indexOf(QLatin1Char('.'));
    if (dot1 < 0) {
        p.Major = Version;
        return p;
    }
    p.Major = Version.left(dot1);
    const qsizetype dot2 = Version.indexOf(QLatin1Char('.'), dot1 + 1);
    if (dot2 < 0)
        return p;
    p.Minor = Version.mid(dot1 + 1, dot2 - dot1 - 1);
    p.Release = Version.mid(dot2 + 1);
    return p;
}

// The comparison of one part pair: -1, 0, 1, or 2 when either is not a whole number.
int comparePart(const QString& S, const QString& L) {
    QString s, l;
    if (!wholeNumber(S, s) || !wholeNumber(L, l))
        return 2;
    return compareNumbers(s, l);
}

} // namespace

QStringList SplitUpdateAnswer(const QString& Text) {
    QStringList fields;
    const qsizetype n = Text.size();
    qsizetype i = 0;
    const auto skipSpaces = [&] {
        while (i < n && isSpace(Text[i]))
            ++i;
    };
    skipSpaces();
    while (i < n) {
        QString field;
        if (Text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (Text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && Text[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i; // the closing quote
                    break;
                }
                field += Text[i++];
            }
        } else {
            const qsizetype start = i;
            while (i < n && !isSpace(Text[i]) && Text[i] != QLatin1Char(';'))
                ++i;
            field = Text.mid(start, i - start);
        }
        fields << field;
        skipSpaces();
        if (i < n && Text[i] == QLatin1Char(';')) {
            if (i + 1 == n)
                fields << QString(); // a final ";" ends an empty last field
            ++i;
            skipSpaces();
        }
    }
    return fields;
}

bool IsNewerVersion(const QString& Server, const QString& Own) {
    const TVersionParts s = splitVersion(Server);
    const TVersionParts l = splitVersion(Own);
    for (const auto& [sp, lp] : {std::pair{&s.Major, &l.Major}, std::pair{&s.Minor, &l.Minor},
                                 std::pair{&s.Release, &l.Release}}) {
        const int c = comparePart(*sp, *lp);
        if (c != 0)
            return c == 1;
    }
    return false;
}

TUpdateAnswer ParseUpdateAnswer(const QByteArray& Body, const QString& OwnVersion) {
    TUpdateAnswer answer;
    const QStringList fields = SplitUpdateAnswer(QString::fromUtf8(Body));
    if (!fields.isEmpty() && fields[0] != QLatin1String("ORVT")) {
        answer.Outcome = uoBadResponse;
        return answer;
    }
    if (fields.size() < 2) {
        answer.Outcome = uoCommunicationError;
        return answer;
    }
    answer.Version = fields[1];
    answer.Outcome = IsNewerVersion(answer.Version, OwnVersion) ? uoNewerVersion : uoCurrent;
    return answer;
}
