#pragma once

#include "model/document.h"
#include "testenv.h"
#include "ui/core.h"
#include "views/itemactions.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace OrvTest {

// A core with all modules, an INI file in a fresh temporary folder and the debug log bound
// to a memo. Core points at it for the fixture's life.
class TCoreFixture {
public:
    // IniText, when given, is written to the INI file before the modules read it.
    explicit TCoreFixture(const QString& IniText = QString());
    ~TCoreFixture();

    QString IniPath() const { return Dir.filePath(QStringLiteral("Orvanta.ini")); }
    QString ReadIni() const;
    // The debug log's lines, newest first, without their time stamps.
    QStringList LogLines() const;

    QTemporaryDir Dir;
    QPlainTextEdit Memo;
    std::unique_ptr<TCore> Owned;
};

// The text of a log line without the leading "date time " stamp of the fixed clock.
QString StripStamp(const QString& Line);

} // namespace OrvTest
