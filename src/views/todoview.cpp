/*
 * The To do list view keeps the chosen context as plain options and decides each item's membership
 * with BelongsInToDo under that choice, announcing changes through its signals object.
 * ChangeOptions and ChooseContext, the user's paths, refresh every item's rows afterwards.
 * SetOptions, RefreshContexts and SelectContext only change state and announce it, so the caller
 * must refresh the rows.
 */
#include "views/todoview.h"

#include "model/contexts.h"
#include "model/document.h"
#include "model/task.h"
#include "model/tasks.h"
#include "views/listmembership.h"
#include "views/listrows.h"
#include "views/viewsignals.h"

namespace {

constexpr TOrvViewColumnType ToDoColumns[] = {ctScore,          ctDoneCheckBox, ctMain,
                                              ctAccomplishDate, ctContext,      ctNoteIcon};

} // namespace

TTodoView::TTodoView(TDocument* ADocument) : TOrvView(QStringLiteral("ToDo"), ADocument) {}

void TTodoView::RefreshTask(TTask* Task) {
    // The rule runs only when WantsRows holds or the item already has a row here. Errors are
    // reported under the item's class name.
    if (WantsRows() || GetRow(Task))
        RunReportingErrors(QStringLiteral("TTask"),
                           [&] { RefreshMembership(Task, Includes(*Task)); });
}

void TTodoView::InitializeColumns() {
    ClearColumns();
    for (const TOrvViewColumnType type : ToDoColumns)
        AddColumn(type);
    RefreshColumns();
}

void TTodoView::ApplyLanguage() {
    InitializeColumns();
    emit GetSignals()->ChoicesChanged();
}

void TTodoView::SetOptions(const TToDoOptions& Value) {
    Options = Value;
    emit GetSignals()->OptionsChanged();
}

void TTodoView::ChangeOptions(const TToDoOptions& Value) {
    SetOptions(Value);
    RefreshAllItems();
}

void TTodoView::ChooseContext(const TOrvContext* Context) {
    Options.ContextID = Context ? Context->GetID() : TGUID();
    RefreshAllItems();
}

void TTodoView::RefreshContexts() {
    Options.ContextID = TGUID();
    emit GetSignals()->ChoicesChanged();
}

void TTodoView::SelectContext(const TOrvContext* Value) {
    RefreshContexts();
    // A context that is null or not in the document's list (index below zero) keeps "All
    // contexts", which RefreshContexts has just chosen. OptionsChanged follows only when a context
    // is actually set.
    if (Value && Document->GetContexts()->GetIndex(Value) >= 0) {
        Options.ContextID = Value->GetID();
        emit GetSignals()->OptionsChanged();
    }
}

TOrvContext* TTodoView::GetActiveContext() const {
    return Options.ContextID.isNull() ? nullptr
                                      : Document->GetContexts()->GetContext(Options.ContextID);
}

bool TTodoView::IsAllContextsSelected() const {
    return Options.ContextID.isNull();
}

bool TTodoView::GetInclSubContexts() const {
    return Options.InclSubContexts;
}

bool TTodoView::Includes(const TTask& Task) const {
    return BelongsInToDo(Task, *Document->GetContexts(), GetActiveContext(),
                         Options.InclSubContexts);
}
