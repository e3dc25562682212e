// The INI file reader. The input is an INI file's bytes as UTF-8. Reading and writing once
// must reach a fixed point (writing what was read and reading it again changes nothing);
// values read back as written, and reading keys never fails whatever the lines hold.
#include "fuzzcheck.h"

#include "platform/inifile.h"

namespace {

// The first section name and the first key in it, as a reader of this file would ask.
bool firstKey(const QString& Text, QString* Section, QString* Key) {
    TIniFile ini{QString()};
    ini.Parse(Text);
    for (const QString& line : ini.ToText().split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            if (!Section->isNull())
                return false; // a section without keys
            *Section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (!Section->isNull() && eq > 0) {
            const QString key = line.left(eq).trimmed();
            // Keys the program writes are plain names: a key starting with '[' would, with
            // a value ending in ']', make a line that reads back as a section.
            if (!key.isEmpty() && !key.startsWith(QLatin1Char(';')) &&
                !key.startsWith(QLatin1Char('#')) && !key.startsWith(QLatin1Char('['))) {
                *Key = key;
                return true;
            }
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    using OrvFuzz::Shown;
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(Data), qsizetype(Size));

    // No file name: nothing is read from or written to disk.
    TIniFile first{QString()};
    first.Parse(input);
    const QString once = first.ToText();
    TIniFile second{QString()};
    second.Parse(once);
    const QString twice = second.ToText();
    FUZZ_CHECK(
        once == twice,
        QStringLiteral("written once:\n%1\nwritten again:\n%2").arg(Shown(once), Shown(twice)));

    // Keys the program reads, in sections that may or may not be there.
    static const char* const keys[][2] = {{"Environment", "AutoSave"},   {"Environment", "StyleNo"},
                                          {"Data", "FileName"},          {"Calendar", "Columns"},
                                          {"Preferences", "Language"},   {"", ""},
                                          {"Forms", "frmMain.Maximized"}};
    for (const auto& key : keys) {
        const QString section = QString::fromLatin1(key[0]), name = QString::fromLatin1(key[1]);
        const QString value = first.ReadString(section, name, QStringLiteral("\x01none"));
        const int number = first.ReadInteger(section, name, -7);
        first.ReadBool(section, name, true);
        if (value == QStringLiteral("\x01none"))
            FUZZ_CHECK(number == -7, QStringLiteral("a missing key reads as %1").arg(number));
    }

    // A value written into the file's first key reads back, also after a rewrite; line
    // breaks in it become blanks, everything else stays as it is.
    QString section, key;
    if (firstKey(input, &section, &key)) {
        const QString value = input.right(qMin<qsizetype>(input.size(), 40));
        QString expected = value;
        expected.replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        first.WriteString(section, key, value);
        FUZZ_CHECK(
            first.ReadString(section, key, QString()) == expected,
            QStringLiteral("[%1] %2 reads '%3'")
                .arg(Shown(section), Shown(key), Shown(first.ReadString(section, key, QString()))));
        TIniFile reread{QString()};
        reread.Parse(first.ToText());
        FUZZ_CHECK(reread.ReadString(section, key, QString()) == expected,
                   QStringLiteral("[%1] %2 reads '%3' after a rewrite")
                       .arg(Shown(section), Shown(key),
                            Shown(reread.ReadString(section, key, QString()))));
        const int number = int(Size * 7919 % 200001) - 100000;
        first.WriteInteger(section, key, number);
        FUZZ_CHECK(first.ReadInteger(section, key, 0) == number, QString());
    }
    return 0;
}
