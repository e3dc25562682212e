/*
 * Files through the global Core's item actions and counts the returned items.
 */
#include "ui/quickaddfiling.h"

#include "core/core.h"
#include "views/itemactions.h"

int FileQuickAddLines(const QStringList& Lines) {
    return int(Core->GetItemActions()->FileQuickAdd(Lines).size());
}
