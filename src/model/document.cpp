/*
 * Holds the items, the contexts with their relations, and the undo stack, and decides whether the
 * data differs from the file by combining a flag set outside the stack with the stack's clean
 * state. ChangedFlagChanged fires only when that combined answer flips. Bulk and update counters
 * nest, so only the outermost begin and end signal. In a bulk operation the notices are dropped,
 * except removals and AboutToClear, and EndBulk sends Reset before painting resumes.
 */
#include "model/document.h"

#include "model/contexts.h"
#include "model/subcontexts.h"
#include "model/tasks.h"

#include <QUndoStack>

// Members are built in declaration order, so Contexts exists before SubContexts is given its
// pointer.
TDocument::TDocument(QObject* Parent)
    : QObject(Parent), Tasks(std::make_unique<TTasks>(this)),
      Contexts(std::make_unique<TContexts>()),
      SubContexts(std::make_unique<TSubContexts>(Contexts.get())), UndoStack(new QUndoStack(this)) {
    Contexts->AttachTasks(Tasks.get());
    // Undoing back to the saved step makes the stack clean, so the flag drops unless an edit
    // outside the stack is still unsaved.
    connect(UndoStack, &QUndoStack::cleanChanged, this, [this] { EmitChangedFlag(); });
}

TDocument::~TDocument() {
    // The commands may refer to items: they go before the items do, and quietly, since the
    // listeners may be gone already.
    UndoStack->blockSignals(true);
    blockSignals(true);
    delete UndoStack;
    UndoStack = nullptr;
}

bool TDocument::IsChanged() const {
    return ChangedOutsideStack || (UndoStack && !UndoStack->isClean());
}

void TDocument::SetChanged(bool Value) {
    ChangedOutsideStack = Value;
    // Only false touches the stack; SetChanged(true) leaves its clean state as it is.
    if (!Value && UndoStack)
        UndoStack->setClean();
    EmitChangedFlag();
}

void TDocument::MarkSaved() {
    SetChanged(false);
}

void TDocument::ResetHistory() {
    UndoStack->clear();
    SetChanged(false);
}

void TDocument::ForgetHistory() {
    if (!UndoStack || UndoStack->count() == 0)
        return;
    // Clearing leaves the stack clean; unsaved steps stay unsaved.
    if (!UndoStack->isClean())
        ChangedOutsideStack = true;
    UndoStack->clear();
    EmitChangedFlag();
}

void TDocument::EmitChangedFlag() {
    const bool changed = IsChanged();
    if (changed == LastChangedFlag)
        return;
    LastChangedFlag = changed;
    emit ChangedFlagChanged(changed);
}

void TDocument::BeginBulk() {
    // The first begin also suspends painting; nested begins only count.
    if (Bulk++ == 0)
        BeginUpdate();
}

void TDocument::EndBulk() {
    // An EndBulk without a matching BeginBulk is ignored, so the counter never goes below zero.
    if (Bulk == 0 || --Bulk > 0)
        return;
    // Reset goes out while painting is still suspended, so views rebuild before they paint again.
    emit Reset();
    EndUpdate();
}

void TDocument::BeginUpdate() {
    if (Updating++ == 0)
        emit UpdatesSuspended(true);
}

void TDocument::EndUpdate() {
    if (Updating > 0 && --Updating == 0)
        emit UpdatesSuspended(false);
}

void TDocument::NotifyTaskAdded(TTask* Task) {
    if (!Bulk)
        emit TaskAdded(Task);
}

void TDocument::NotifyTaskChanged(TTask* Task) {
    if (!Bulk)
        emit TaskChanged(Task);
}

void TDocument::NotifyAllTasksChanged() {
    if (!Bulk)
        emit AllTasksChanged();
}

void TDocument::NotifyTaskRenamed(TTask* Task) {
    if (!Bulk)
        emit TaskRenamed(Task);
}

void TDocument::NotifyTaskMoved(TTask* Task) {
    if (!Bulk)
        emit TaskMoved(Task);
}

// Views hold pointers to items: removals are announced even in a bulk operation.
void TDocument::NotifyTaskAboutToBeRemoved(TTask* Task) {
    emit TaskAboutToBeRemoved(Task);
}

void TDocument::NotifyAboutToClear() {
    // Undo commands may refer to the items about to go, so the history ends before any of them is
    // freed.
    ForgetHistory();
    emit AboutToClear();
}

void TDocument::NotifyContextsChanged() {
    if (!Bulk)
        emit ContextsChanged();
}

bool TDocument::ReportError(const TResult& Result) {
    if (Result.HasMessage())
        emit ErrorReported(Result);
    return Result.Ok;
}
