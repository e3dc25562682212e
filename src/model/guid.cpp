#include "model/guid.h"

#include "core/errors.h"

QString GUIDToString(const TGUID& Guid) {
    return Guid.toString(QUuid::WithBraces).toUpper();
}

TGUID TryStringToGUID(const QString& Text, bool* Ok) {
    // The registry form only: 38 characters, braces, hyphens in their places.
    bool valid =
        Text.size() == 38 && Text.front() == QLatin1Char('{') && Text.back() == QLatin1Char('}');
    for (int i = 1; valid && i < 37; ++i) {
        const QChar c = Text.at(i);
        if (i == 9 || i == 14 || i == 19 || i == 24)
            valid = c == QLatin1Char('-');
        else
            valid = c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                    (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    }
    if (Ok)
        *Ok = valid;
    return valid ? TGUID::fromString(Text) : TGUID();
}

TGUID StringToGUID(const QString& Text) {
    bool ok = false;
    const TGUID g = TryStringToGUID(Text, &ok);
    if (!ok)
        throw EOrvError(QStringLiteral("'") + Text + QStringLiteral("' is not a valid GUID value"));
    return g;
}

TGUID NewGUID() {
    return QUuid::createUuid();
}
