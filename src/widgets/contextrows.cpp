/*
 * An index from contexts to the settings dialog's list rows, kept in step with the context list by
 * listening to it. The hash holds only contexts that have at least one row. Lookups from a row
 * back to its context walk the list in order. The listener registration taken in the constructor
 * is dropped in the destructor, or is cleared earlier when the list reports its own destruction.
 */
#include "widgets/contextrows.h"

#include <QTreeWidgetItem>

TContextRows::TContextRows(TContexts* AContexts) : Contexts(AContexts) {
    if (Contexts)
        Contexts->AddListener(this);
}

TContextRows::~TContextRows() {
    if (Contexts)
        Contexts->RemoveListener(this);
}

TListItem* TContextRows::GetListItemContext(const TOrvContext* Context) const {
    // A context without an entry yields a default TRows, so both getters return null for it.
    return Rows.value(Context).Context;
}

void TContextRows::SetListItemContext(const TOrvContext* Context, TListItem* Value) {
    SetRow(Context, &TRows::Context, Value);
}

TListItem* TContextRows::GetListItemSubContext(const TOrvContext* Context) const {
    return Rows.value(Context).SubContext;
}

void TContextRows::SetListItemSubContext(const TOrvContext* Context, TListItem* Value) {
    SetRow(Context, &TRows::SubContext, Value);
}

void TContextRows::SetRow(const TOrvContext* Context, TListItem* TRows::*Which, TListItem* Value) {
    if (!Context)
        return;
    // The entry is copied, changed and written back. Setting a row on a context with no entry
    // therefore creates one.
    TRows rows = Rows.value(Context);
    rows.*Which = Value;
    // A context without rows leaves the index.
    if (rows.Context || rows.SubContext)
        Rows.insert(Context, rows);
    else
        Rows.remove(Context);
}

void TContextRows::UpdateListItems(const TOrvContext* Context) {
    const auto it = Rows.constFind(Context);
    if (it == Rows.constEnd())
        return;
    for (TListItem* row : {it->Context, it->SubContext}) {
        if (!row)
            continue;
        row->setText(0, Context->GetName());
        row->setData(0, ContextRowImageIndexRole, Context->GetIconIndex());
    }
}

TOrvContext* TContextRows::GetContext(const TListItem* Row) const {
    return Find(Row, &TRows::Context);
}

TOrvContext* TContextRows::GetContextBySub(const TListItem* Row) const {
    return Find(Row, &TRows::SubContext);
}

TOrvContext* TContextRows::Find(const TListItem* Row, TListItem* TRows::*Which) const {
    if (!Row || !Contexts)
        return nullptr;
    // Walking the list rather than the hash yields the first match in list order and considers
    // only contexts still in the list.
    for (int i = 0; i < Contexts->Count(); ++i) {
        TOrvContext* context = Contexts->GetContext(i);
        const auto it = Rows.constFind(context);
        if (it != Rows.constEnd() && (*it).*Which == Row)
            return context;
    }
    return nullptr;
}

// Renaming a context shows at once in the settings dialog's rows.
void TContextRows::ContextRenamed(TOrvContext* Context) {
    UpdateListItems(Context);
}

void TContextRows::ContextRemoved(const TOrvContext* Context) {
    Rows.remove(Context);
}

void TContextRows::ContextsDestroyed() {
    Contexts = nullptr;
    Rows.clear();
}
