/*
 * Derives a machine identifier from four facts read under a root folder. The processor identifier
 * comes from the first processor block of cpuinfo; the model, byte size and serial number come
 * from the first disk in sys/block that passes a name filter. A fact that cannot be read becomes
 * "NULL", so missing files still give an identifier. MachineIdFromFacts joins the facts and
 * digests them with MD5, and GetMachineId chains the two steps on the real root.
 */
#include "platform/machineid.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The value of every unread fact; ReadMachineFacts also compares against it to tell a found serial
// from none.
const QString nullFact = QStringLiteral("NULL");

// The start of a small file of /proc or /sys, at most Limit bytes; empty when unreadable.
QByteArray readSmall(const QString& Path, qint64 Limit = 4096) {
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // At most Limit bytes are read, which bounds the work even for files that report no size or
    // never end.
    return f.read(Limit);
}

// A text fact: the file's first line without surrounding blanks; "NULL" when it is missing
// or empty.
QString textFact(const QString& Path) {
    const QString text = QString::fromUtf8(readSmall(Path)).section(QLatin1Char('\n'), 0, 0);
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? nullFact : trimmed;
}

// The lines "key : value" of the first processor in cpuinfo.
QHash<QString, QString> firstProcessor(const QString& CpuInfo) {
    QHash<QString, QString> fields;
    bool seenProcessor = false;
    for (const QString& line : CpuInfo.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0) {
            // A blank line before any processor line is skipped, so leading blanks do not end the
            // search.
            if (line.trimmed().isEmpty() && seenProcessor)
                break; // the first processor's block ends at the first empty line
            continue;
        }
        const QString key = line.left(colon).trimmed();
        if (key == QLatin1String("processor")) {
            if (seenProcessor)
                break;
            seenProcessor = true;
        }
        if (!fields.contains(key))
            fields.insert(key, line.mid(colon + 1).trimmed());
    }
    return fields;
}

// Leaf 1 edx of CPUID, bit by bit, by the names Linux gives the flags ("" = reserved).
const char* const edxFlags[32] = {"fpu",  "vme",   "de",   "pse",     "tsc",  "msr", "pae",  "mce",
                                  "cx8",  "apic",  "",     "sep",     "mtrr", "pge", "mca",  "cmov",
                                  "pat",  "pse36", "pn",   "clflush", "",     "dts", "acpi", "mmx",
                                  "fxsr", "sse",   "sse2", "ss",      "ht",   "tm",  "ia64", "pbe"};

bool number(const QString& Text, uint& Value) {
    bool ok = false;
    Value = Text.toUInt(&ok);
    return ok;
}

QString processorId(const QString& Root) {
    // cpuinfo grows with the number of processors, so it gets a 1 MiB limit instead of the
    // 4096-byte default.
    const QHash<QString, QString> cpu = firstProcessor(
        QString::fromUtf8(readSmall(Root + QStringLiteral("/proc/cpuinfo"), 1 << 20)));
    uint family = 0, model = 0, stepping = 0;
    // The CPUID form is built only when family, model and stepping are all decimal and a flags
    // line exists; otherwise the Serial line, or "NULL", is the identifier.
    if (number(cpu.value(QStringLiteral("cpu family")), family) &&
        number(cpu.value(QStringLiteral("model")), model) &&
        number(cpu.value(QStringLiteral("stepping")), stepping) && cpu.contains("flags")) {
        const QStringList flags =
            cpu.value(QStringLiteral("flags")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        quint32 edx = 0;
        // Reserved bits have an empty name and stay clear; each other bit is set when its name
        // appears among the flags.
        for (int bit = 0; bit < 32; ++bit)
            if (*edxFlags[bit] && flags.contains(QLatin1String(edxFlags[bit])))
                edx |= quint32(1) << bit;
        // The signature: the family and model beyond 15 go to their extended fields.
        const quint32 baseFamily = family > 15 ? 15 : family;
        const quint32 extFamily = family > 15 ? family - 15 : 0;
        // Example: family 6, model 158 (0x9E) and stepping 10 give 0xA | 0xE << 4 | 6 << 8 | 9 <<
        // 16 = 0x000906EA. Family 23 gives base 15 and extended 8.
        const quint32 eax = (stepping & 0xF) | ((model & 0xF) << 4) | ((baseFamily & 0xF) << 8) |
                            (((model >> 4) & 0xF) << 16) | ((extFamily & 0xFF) << 20);
        return QStringLiteral("%1%2")
            .arg(edx, 8, 16, QLatin1Char('0'))
            .arg(eax, 8, 16, QLatin1Char('0'))
            .toUpper();
    }
    const QString serial = cpu.value(QStringLiteral("Serial"));
    return serial.isEmpty() ? nullFact : serial;
}

bool isFixedDisk(const QString& Name) {
    static const QRegularExpression other(
        QStringLiteral("^(sr|fd|ram|zram|loop|dm-|md|nbd|mmcblk\\d+boot|mmcblk\\d+rpmb)"));
    return !other.match(Name).hasMatch();
}

// The unit serial number page: a 4-byte header whose last byte is the serial's length.
QString vpdSerial(const QString& Path) {
    const QByteArray page = readSmall(Path);
    if (page.size() < 4)
        return {};
    // The length byte may claim more than was read; mid then returns only the bytes present.
    const int length = quint8(page[3]);
    return QString::fromLatin1(page.mid(4, length)).trimmed();
}

} // namespace

TMachineFacts ReadMachineFacts(const QString& Root) {
    // Every disk fact starts as "NULL" and stays so when no entry of sys/block qualifies.
    TMachineFacts facts{nullFact, processorId(Root), nullFact, nullFact};
    const QDir block(Root + QStringLiteral("/sys/block"));
    const QStringList names = block.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QString disk = block.filePath(name);
        // Entries the name filter rejects are skipped, as are entries with no device subentry.
        if (!isFixedDisk(name) || !QFileInfo::exists(disk + QStringLiteral("/device")))
            continue;
        facts.Model = textFact(disk + QStringLiteral("/device/model"));
        bool ok = false;
        // A size of "NULL" or other non-numeric text fails the conversion and leaves Size as
        // "NULL". Otherwise sectors become bytes: 1953525168 sectors give 1000204886016.
        const qulonglong sectors = textFact(disk + QStringLiteral("/size")).toULongLong(&ok);
        if (ok)
            facts.Size = QString::number(sectors * 512);
        for (const QString& file : {QStringLiteral("/device/serial"), QStringLiteral("/serial")}) {
            const QString serial = textFact(disk + file);
            if (serial != nullFact) {
                facts.Signature = serial;
                break;
            }
        }
        // The unit serial number page is tried only when neither text file held a serial.
        if (facts.Signature == nullFact) {
            const QString serial = vpdSerial(disk + QStringLiteral("/device/vpd_pg80"));
            if (!serial.isEmpty())
                facts.Signature = serial;
        }
        // Only the first qualifying disk is examined, whatever its facts turned out to be.
        break;
    }
    return facts;
}

QString MachineIdFromFacts(const TMachineFacts& Facts) {
    const QString joined =
        QStringList{Facts.Model, Facts.ProcessorId, Facts.Size, Facts.Signature}.join(
            QLatin1Char(';'));
    QByteArray utf16le;
    utf16le.reserve(joined.size() * 2);
    for (QChar c : joined) {
        utf16le.append(char(c.unicode() & 0xFF));
        utf16le.append(char(c.unicode() >> 8));
    }
    // Only the first joined.size() bytes, half of the encoding, are digested. For example, "A;B"
    // encodes to six bytes, and the digest covers 'A', 0 and ';'.
    const QByteArray digest =
        QCryptographicHash::hash(utf16le.left(joined.size()), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex()).toUpper();
}

QString GetMachineId() {
    return MachineIdFromFacts(ReadMachineFacts());
}
