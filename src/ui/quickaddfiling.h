#pragma once

#include <QStringList>

class TTask;

// Files typed lines into the Inbox by the quick-add grammar: top-level lines become Inbox
// ideas (projects when sub-lines follow), sub-lines become tasks of their project; every new
// item has the status Unclear. One step of the undo history, so the data file is changed
// when anything is filed. Returns the number of items filed. The Inbox must exist.
int FileQuickAddLines(const QStringList& Lines);
