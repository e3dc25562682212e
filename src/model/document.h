#pragma once

#include "platform/errors.h"

#include <QObject>
#include <memory>

class QUndoStack;
class TTask;
class TTasks;
class TContexts;
class TSubContexts;

// The open data: the items with their tree and order, the contexts and their relations, and
// whether anything changed since the last save. Views never change it behind its back: they
// listen to its signals and keep their own rows.
//
// A bulk operation (a load, a new file) is announced as one reset: between BeginBulk and
// EndBulk no item is announced as added, changed or moved (removals still are, since views
// hold pointers to items), and EndBulk sends Reset once.
class TDocument : public QObject {
    Q_OBJECT
public:
    explicit TDocument(QObject* Parent = nullptr);
    ~TDocument() override;

    TTasks* GetTasks() const { return Tasks.get(); }
    TContexts* GetContexts() const { return Contexts.get(); }
    TSubContexts* GetSubContexts() const { return SubContexts.get(); }
    // The edits the user can undo and redo. Its clean state is the saved state.
    QUndoStack* GetUndoStack() const { return UndoStack; }

    // Whether the data differs from the file: an edit not yet saved. Set by edits made outside
    // the undo stack; the stack's own steps count while it is not clean.
    bool IsChanged() const;
    void SetChanged(bool Value);
    // The data now matches the file (saved, or just loaded): the stack becomes clean.
    void MarkSaved();
    // A new or freshly loaded file: nothing to undo, nothing changed.
    void ResetHistory();
    // An edit made outside the history (removing items) ends it: the steps could no longer
    // be undone safely. The changed flag stays as it was.
    void ForgetHistory();

    // Bulk operations nest; only the outermost end resets the views.
    void BeginBulk();
    void EndBulk();
    bool InBulk() const { return Bulk > 0; }
    // Suspends (true) and resumes (false) the views' painting for many changes in a row.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return Updating > 0; }

    // Announcements, made by the model as it changes (silent in a bulk operation).
    void NotifyTaskAdded(TTask* Task);
    void NotifyTaskChanged(TTask* Task);
    void NotifyAllTasksChanged();
    void NotifyTaskRenamed(TTask* Task);
    void NotifyTaskMoved(TTask* Task);
    void NotifyTaskAboutToBeRemoved(TTask* Task);
    void NotifyAboutToClear();
    void NotifyContextsChanged();
    // An undo or redo step wants Task to be the active item.
    void NotifyFocus(TTask* Task) { emit FocusRequested(Task); }
    // The model turned quick add on (see TTasks::AdjustInbox).
    void NotifyQuickAddTurnedOn() { emit QuickAddTurnedOn(); }
    // A result of a model operation that has no caller to return it to: a result with a
    // message is told through ErrorReported. Returns Result.Ok.
    bool ReportError(const TResult& Result);

signals:
    void FocusRequested(TTask* Task);
    // An item joined the tree at its place (as the last sub-item, or where an undo puts it).
    void TaskAdded(TTask* Task);
    // Any field of the item may have changed: views refresh what they show of it.
    void TaskChanged(TTask* Task);
    // Every item may have changed (one announcement instead of one per item).
    void AllTasksChanged();
    // Only the item's name changed.
    void TaskRenamed(TTask* Task);
    // The item moved, with its subtree, to its present parent and position.
    void TaskMoved(TTask* Task);
    // The item is about to be destroyed (its sub-items are announced too).
    void TaskAboutToBeRemoved(TTask* Task);
    // Every item is about to be destroyed.
    void AboutToClear();
    // A bulk operation ended: views rebuild from the data.
    void Reset();
    // Contexts or their relations changed.
    void ContextsChanged();
    void UpdatesSuspended(bool Suspended);
    void ChangedFlagChanged(bool Changed);
    // Quick add came into use: the upper layer keeps the setting in its configuration.
    void QuickAddTurnedOn();
    // A failure for the user interface to show (see ReportError).
    void ErrorReported(const TResult& Result);

private:
    void EmitChangedFlag();

    std::unique_ptr<TTasks> Tasks;
    std::unique_ptr<TContexts> Contexts;
    std::unique_ptr<TSubContexts> SubContexts;
    QUndoStack* UndoStack = nullptr; // a child of this object
    bool ChangedOutsideStack = false;
    bool LastChangedFlag = false;
    int Bulk = 0;
    int Updating = 0;
};
