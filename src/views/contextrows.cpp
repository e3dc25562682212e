#include "views/contextrows.h"

#include "model/contexts.h"

#include <QTreeWidgetItem>

// Renaming or retyping a context shows at once in the settings dialog's rows.
void TOrvContext::UpdateListItems() {
    for (TListItem* row : {ListItemContext, ListItemSubContext}) {
        if (!row)
            continue;
        row->setText(0, Name);
        row->setData(0, ContextRowImageIndexRole, GetIconIndex());
    }
}
