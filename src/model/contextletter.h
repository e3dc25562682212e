#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Quick selection of a context in a combo box by the first letter of its name. Used by the
// To do view's context box and by the details editor's context box.

// The first character of Name that is neither a blank nor "@", case kept; empty when none.
QString FirstLetterOfName(const QString& Name);

// The text a pressed key stands for: the upper-case letter of a letter key, the digit of a
// digit key; empty for every other key (which then selects nothing). QtKey is a Qt::Key.
QString QuickSelectKeyText(int QtKey);

// The row to select when Key is typed. Names are the contexts' names in list order (position
// 0, the Anywhere context, is never chosen); the context at position i shows in row
// i + RowOffset. Rows without a context (such as an "All contexts" row) have no current
// letter. Starting from position 1, the first context whose first letter equals Key exactly
// is chosen when the current context's letter differs or the current context stands before
// it; otherwise the search goes on. Pressing the same key again thus steps forward and stops
// at the last match. None when nothing qualifies (no wrap-around).
std::optional<int> QuickSelectContextRow(const QStringList& Names, int CurrentRow,
                                         const QString& Key, int RowOffset);
