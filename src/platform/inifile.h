#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// An INI file by section and key. Values are kept byte for byte (no quoting, no list
// splitting, no trimming); sections and keys keep their file order, and lines that are not
// keys (comments, blank or garbage lines) survive a rewrite. The first occurrence of a
// section or key wins when one is repeated. Writing goes through a temporary file that
// replaces the old one only when complete.
//
// Only a regular file of at most MaxFileSize bytes is read. Anything else (a folder, a FIFO,
// a device, a file too large or unreadable) leaves the contents empty, so that every value
// takes its default, sets ReadError, and makes the object read-only: a file that could not
// be read is never overwritten with defaults.
class TIniFile {
public:
    explicit TIniFile(const QString& FileName);

    static constexpr qint64 MaxFileSize = 1024 * 1024;

    const QString& GetFileName() const { return FileName; }
    // Why the file could not be read; empty when it was read or does not exist yet.
    const QString& ReadError() const { return ReadFailure; }

    QString ReadString(const QString& Section, const QString& Key, const QString& Default) const;
    // A missing key or a value that is not a decimal 32-bit integer gives the default.
    int ReadInteger(const QString& Section, const QString& Key, int Default) const;
    // Stored as an integer; any integer other than 0 is true.
    bool ReadBool(const QString& Section, const QString& Key, bool Default) const;

    // Change the contents in memory; UpdateFile writes them.
    void WriteString(const QString& Section, const QString& Key, const QString& Value);
    void WriteInteger(const QString& Section, const QString& Key, int Value);
    void WriteBool(const QString& Section, const QString& Key, bool Value);

    // Writes the whole file atomically; false (with ErrorString set) when it could not.
    bool UpdateFile();
    QString ErrorString() const { return Error; }

    // The file's text as it would be written.
    QString ToText() const;
    void Parse(const QString& Text);

private:
    struct TLine {
        QString Key; // empty for a line that is not a key
        QString Value;
        QString Raw; // the line as read, for lines that are not keys
    };
    struct TSection {
        QString Name;
        std::vector<TLine> Lines;
    };

    // The first line of Key in the first section named Section, or none.
    const TLine* Find(const QString& Section, const QString& Key) const;
    TLine* Find(const QString& Section, const QString& Key) {
        return const_cast<TLine*>(std::as_const(*this).Find(Section, Key));
    }
    TSection& SectionFor(const QString& Section);

    QString FileName;
    QString Error;
    QString ReadFailure;
    std::vector<TLine> Preamble; // lines before the first section
    std::vector<TSection> Sections;
};
