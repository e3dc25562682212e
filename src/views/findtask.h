#pragma once

#include <QString>

class TTask;
class TTasks;

// The search text without leading and trailing blanks and control characters.
QString TrimSearchText(const QString& Text);

// The first item, in outline order (an item, then everything beneath it, then its next
// sibling; the root first), whose name holds Text, or whose note does when InNotes. The walk
// starts after the item After (from the root when none) and does not wrap around. Letters are
// compared without case, every alphabet alike. None when nothing matches or Text is empty.
TTask* FindTaskInOutline(const TTasks& Tasks, const TTask* After, const QString& Text,
                         bool InNotes);
