#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The update server's answer: text whose fields are separated by ";". Field 1 is the tag
// "ORVT", field 2 the newest version offered; further fields are ignored.

// Splits Text into fields the way a delimited list reads it without strict delimiting: a
// field ends at ";" and also at any blank or control character; blanks and control
// characters before a field are skipped; a field that begins with a double quote runs to the
// closing quote (or to the end), two double quotes inside standing for one. Two ";" in a row
// give an empty field, and so does a final ";".
QStringList SplitUpdateAnswer(const QString& Text);

// Whether the server's version Server (major.minor.release) is newer than Own. Each is split
// at its first two full stops (the minor part is the text between them, so a version with a
// single full stop has no minor part); parts are compared as whole numbers of any length,
// each only when the comparison gets that far; a needed part that is missing, empty or not
// made of digits makes the result false.
bool IsNewerVersion(const QString& Server, const QString& Own);

enum TUpdateOutcome {
    uoNewerVersion,       // the server offers a newer version
    uoCurrent,            // the own version is current (or the offered one cannot be compared)
    uoBadResponse,        // field 1 is not "ORVT"
    uoCommunicationError, // no answer, or fewer than two fields
};

struct TUpdateAnswer {
    TUpdateOutcome Outcome = uoCommunicationError;
    QString Version; // field 2, when there is one
};

// Reads an answer body (UTF-8; invalid bytes become replacement characters) against the own
// version.
TUpdateAnswer ParseUpdateAnswer(const QByteArray& Body, const QString& OwnVersion);
