#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The quick-add line grammar: one item per line; a line starting with a space is a sub-line
// (a task of the nearest top-level line above it), and a top-level line followed by a
// sub-line is a project. An empty line is a top-level line.
struct TQuickAddLine {
    QString Text; // the line as typed
    QString Name; // the line without leading and trailing white space
    bool SubLine = false;
    bool ProjectLine = false;
};

// The lines of a text; a text that ends with a line break has no extra empty last line.
QStringList SplitQuickAddText(const QString& Text);
std::vector<TQuickAddLine> ParseQuickAddLines(const QStringList& Lines);
