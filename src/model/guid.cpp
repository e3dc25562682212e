/*
 * Converts GUIDs to and from the upper-case registry form. Parsing reads the text by hand: each
 * pair of hex digits becomes one byte, in the order they are written, and QUuid builds the value
 * from those 16 bytes.
 */
#include "model/guid.h"

#include "platform/errors.h"

QString GUIDToString(const TGUID& Guid) {
    // QUuid writes lower-case digits; upper case gives the registry form.
    return Guid.toString(QUuid::WithBraces).toUpper();
}

namespace {

// The value of a hexadecimal digit, or -1.
int hexValue(QChar C) {
    const char16_t u = C.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

TGUID TryStringToGUID(QStringView Text, bool* Ok) {
    // The registry form only: 38 characters, braces, hyphens in their places. Read here
    // directly: files hold three GUIDs per item.
    uchar bytes[16];
    int count = 0;
    bool valid = Text.size() == 38 && Text.front() == u'{' && Text.back() == u'}';
    // Each pass reads two digits, so the first pass reads characters 1 and 2 into byte 0. The
    // hyphens at 9, 14, 19 and 24 are skipped, which leaves 32 digits and exactly 16 bytes.
    for (int i = 1; valid && i < 37; ++i) {
        if (i == 9 || i == 14 || i == 19 || i == 24) {
            valid = Text[i] == u'-';
            continue;
        }
        const int high = hexValue(Text[i]);
        const int low = hexValue(Text[++i]);
        valid = high >= 0 && low >= 0;
        bytes[count++] = uchar(high << 4 | low);
    }
    if (Ok)
        *Ok = valid;
    // A failed parse gives the null GUID; Ok is set before this return.
    if (!valid)
        return TGUID();
    return TGUID::fromRfc4122(QByteArrayView(reinterpret_cast<const char*>(bytes), 16));
}

TGUID StringToGUID(QStringView Text) {
    bool ok = false;
    const TGUID g = TryStringToGUID(Text, &ok);
    if (!ok)
        throw EOrvError(u'\'' + Text.toString() + QStringLiteral("' is not a valid GUID value"));
    return g;
}

TGUID NewGUID() {
    return QUuid::createUuid();
}
