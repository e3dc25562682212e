#pragma once

#include <QString>
#include <QStringList>

class TIconProvider;

// How the quick-add line under the caret will be filed, as status-bar markup: a hint on a
// blank line, else the item's kind icon, kind and name (a task with the project it goes
// under). Lines are all the text box's lines, a last empty one included (an empty box has
// one empty line); CaretLine is the index of the caret's line.
QString QuickAddPreview(const QStringList& Lines, int CaretLine, const TIconProvider& Icons);
