#include "platform/inifile.h"

#include "platform/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TIniFile::TIniFile(const QString& FileNameValue) : FileName(FileNameValue) {
    const QFileInfo info(FileName);
    if (!info.exists() && !info.isSymLink())
        return; // a first start: the file is written when a setting changes
    // Checked before opening: opening a FIFO would wait for a writer, and a device such as
    // /dev/zero never ends.
    if (!info.isFile()) {
        ReadFailure = QStringLiteral("not a regular file");
        return;
    }
    if (info.size() > MaxFileSize) {
        ReadFailure = QStringLiteral("larger than %1 bytes").arg(MaxFileSize);
        return;
    }
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ReadFailure = file.errorString();
        return;
    }
    // The size may have grown since it was checked.
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        ReadFailure = file.errorString();
    else if (bytes.size() > MaxFileSize)
        ReadFailure = QStringLiteral("larger than %1 bytes").arg(MaxFileSize);
    else
        Parse(QString::fromUtf8(bytes));
}

void TIniFile::Parse(const QString& Text) {
    Preamble.clear();
    Sections.clear();
    std::vector<TLine>* target = &Preamble;
    QString body = Text;
    // Byte order marks before the first line are no part of it (editors may add several).
    qsizetype marks = 0;
    while (marks < body.size() && body[marks] == QChar(0xFEFF))
        ++marks;
    body.remove(0, marks);
    // Lines end with LF, CR LF or a lone CR, as the editors that wrote them chose; a value
    // never holds a line break (WriteString turns them into blanks).
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = body.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (i == lines.size() - 1 && line.isEmpty())
            break; // the final line break
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed();
            Sections.push_back({name, {}});
            target = &Sections.back().Lines;
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        const QString key = eq > 0 ? line.left(eq).trimmed() : QString();
        if (key.isEmpty() || key.startsWith(QLatin1Char(';')) || key.startsWith(QLatin1Char('#')))
            target->push_back({QString(), QString(), line});
        else
            target->push_back({key, line.mid(eq + 1), QString()});
    }
}

const TIniFile::TLine* TIniFile::Find(const QString& Section, const QString& Key) const {
    // Section and key names compare without regard to case, like the INI files users know.
    for (const TSection& s : Sections) {
        if (s.Name.compare(Section, Qt::CaseInsensitive) != 0)
            continue;
        for (const TLine& l : s.Lines)
            if (!l.Key.isEmpty() && l.Key.compare(Key, Qt::CaseInsensitive) == 0)
                return &l;
    }
    return nullptr;
}

TIniFile::TSection& TIniFile::SectionFor(const QString& Section) {
    for (TSection& s : Sections)
        if (s.Name.compare(Section, Qt::CaseInsensitive) == 0)
            return s;
    Sections.push_back({Section, {}});
    return Sections.back();
}

QString TIniFile::ReadString(const QString& Section, const QString& Key,
                             const QString& Default) const {
    const TLine* l = Find(Section, Key);
    return l ? l->Value : Default;
}

int TIniFile::ReadInteger(const QString& Section, const QString& Key, int Default) const {
    const TLine* l = Find(Section, Key);
    if (!l)
        return Default;
    bool ok = false;
    const int value = l->Value.trimmed().toInt(&ok, 10);
    return ok ? value : Default;
}

bool TIniFile::ReadBool(const QString& Section, const QString& Key, bool Default) const {
    return ReadInteger(Section, Key, Default ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& Section, const QString& Key, const QString& Value) {
    // A line break inside a value would split it into lines that read back as other keys.
    QString value = Value;
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The line readers find is the one that changes.
    if (TLine* line = Find(Section, Key)) {
        line->Value = value;
        return;
    }
    TSection& s = SectionFor(Section);
    // New keys go after the last key of the section, before trailing blank lines.
    auto pos = s.Lines.end();
    while (pos != s.Lines.begin() && std::prev(pos)->Key.isEmpty() &&
           std::prev(pos)->Raw.trimmed().isEmpty())
        --pos;
    s.Lines.insert(pos, {Key, value, QString()});
}

void TIniFile::WriteInteger(const QString& Section, const QString& Key, int Value) {
    WriteString(Section, Key, QString::number(Value));
}

void TIniFile::WriteBool(const QString& Section, const QString& Key, bool Value) {
    WriteString(Section, Key, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString TIniFile::ToText() const {
    QString out;
    auto put = [&out](const std::vector<TLine>& lines) {
        for (const TLine& l : lines)
            out +=
                (l.Key.isEmpty() ? l.Raw : l.Key + QLatin1Char('=') + l.Value) + QLatin1Char('\n');
    };
    put(Preamble);
    for (const TSection& s : Sections) {
        out += QLatin1Char('[') + s.Name + QStringLiteral("]\n");
        put(s.Lines);
    }
    return out;
}

bool TIniFile::UpdateFile() {
    Error.clear();
    if (!ReadFailure.isEmpty()) {
        Error = QStringLiteral("the file could not be read (%1), so it is not overwritten")
                    .arg(ReadFailure);
        return false;
    }
    const QFileInfo info(FileName);
    if (!QDir().mkpath(info.absolutePath())) {
        Error = QStringLiteral("cannot create folder ") + info.absolutePath();
        return false;
    }
    std::unique_ptr<TSafeFile> file = TSafeFile::Create(FileName);
    const QByteArray bytes = ToText().toUtf8();
    if (!file->open(QIODevice::WriteOnly) || file->write(bytes) != bytes.size() ||
        !file->Commit()) {
        Error = file->errorString();
        return false;
    }
    return true;
}
