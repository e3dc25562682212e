/*
 * Helpers for choosing a context in a combo box by typing the first letter of its name.
 */
#include "model/contextletter.h"

QString FirstLetterOfName(const QString& Name) {
    for (int i = 0; i < Name.size(); ++i) {
        const QChar c = Name.at(i);
        if (c == QLatin1Char(' ') || c == QLatin1Char('@'))
            continue;
        // A character outside the basic plane is one letter made of two halves.
        if (c.isHighSurrogate() && i + 1 < Name.size() && Name.at(i + 1).isLowSurrogate())
            return Name.mid(i, 2);
        // A lone surrogate half is returned as it is.
        return QString(c);
    }
    return QString();
}

QString QuickSelectKeyText(int QtKey) {
    // Qt gives printable keys as their upper-case character code; special keys start at
    // 0x01000000.
    if (QtKey <= 0 || QtKey >= 0x10000)
        return QString();
    const QChar c{char16_t(QtKey)};
    if (c.isSurrogate() || !(c.isLetter() || c.isDigit()))
        return QString();
    return QString(c).toUpper();
}

std::optional<int> QuickSelectContextRow(const QStringList& Names, int CurrentRow,
                                         const QString& Key, int RowOffset) {
    if (Key.isEmpty())
        return std::nullopt;
    const int current = CurrentRow - RowOffset;
    const bool hasCurrent = CurrentRow >= 0 && current >= 0 && current < Names.size();
    const QString currentLetter = hasCurrent ? FirstLetterOfName(Names.at(current)) : QString();
    // Example: with names Anywhere, Bank, Bakery, Car, RowOffset 1 and row 2 (Bank) current, Key
    // "B" skips Bank and returns row 3 (Bakery). Case is kept in the comparison, so a name
    // starting with "b" never matches the upper-case key text.
    for (int i = 1; i < Names.size(); ++i) {
        if (FirstLetterOfName(Names.at(i)) != Key)
            continue;
        if (!hasCurrent || currentLetter != Key || current < i)
            return i + RowOffset;
    }
    return std::nullopt;
}
