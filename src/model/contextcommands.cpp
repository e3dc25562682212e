/*
 * Carries out context edits as commands on the document's undo stack. Each command changes the
 * context list, the sub-context relations or the items' context IDs, then calls Announce. Announce
 * signals the change and refreshes item rows inside one BeginUpdate/EndUpdate bracket. While gone,
 * removed contexts are held by their command as unique_ptrs and are put back at their remembered
 * position, so undo restores the same objects, pointers and IDs. TContextEdits checks each request
 * and pushes a step only when it would change something.
 */
#include "model/contextcommands.h"

#include "model/document.h"
#include "model/task.h"
#include "model/tasks.h"

#include <QUndoStack>

namespace {

// The contexts changed: the context boxes refill; then the rows of the items in Context
// (its name, icon or inclusion show there), or of every item when Context is none (a
// context came or went, so the chosen lists may have changed).
void Announce(TDocument* Document, const TOrvContext* Context) {
    Document->NotifyContextsChanged();
    Document->BeginUpdate();
    if (!Context) {
        Document->NotifyAllTasksChanged();
    } else {
        const TGUID id = Context->GetID();
        for (TTask* task : Document->GetTasks()->GetItems())
            if (task->GetContextID() == id)
                task->RefreshNodes();
    }
    Document->EndUpdate();
}

} // namespace

// TAddContextCommand

TAddContextCommand::TAddContextCommand(TDocument* ADocument, const QString& Text)
    : QUndoCommand(Text), Document(ADocument) {}

void TAddContextCommand::redo() {
    TContexts* contexts = Document->GetContexts();
    // The first redo, run by push, makes the context. Later redos put the same object back at its
    // old index, so pointers to it held elsewhere stay valid.
    if (!Added) {
        Added = contexts->AddContext();
        Index = contexts->GetIndex(Added);
    } else {
        contexts->PutContextBack(std::move(Taken), Index);
    }
    Announce(Document, nullptr);
}

void TAddContextCommand::undo() {
    Taken = Document->GetContexts()->TakeContext(Added);
    Announce(Document, nullptr);
}

// TEditContextCommand

TEditContextCommand::TEditContextCommand(TDocument* ADocument, const QString& Text,
                                         TOrvContext* AContext, const TContextValues& NewValues,
                                         int ASession)
    : QUndoCommand(Text), Document(ADocument), Context(AContext),
      Before(TContextValues::Of(*AContext)), After(NewValues), Session(ASession) {}

void TEditContextCommand::Apply(const TContextValues& Values) {
    Context->SetType(Values.Type);
    Context->SetParameter(Values.Parameter);
    Context->SetName(Values.Name);
    // The type shows in the rows too (the name's change has told them already).
    Document->GetContexts()->UpdateListItems(Context);
    Announce(Document, Context);
}

void TEditContextCommand::redo() {
    Apply(After);
}

void TEditContextCommand::undo() {
    Apply(Before);
}

int TEditContextCommand::id() const {
    // QUndoStack offers mergeWith only between steps with the same id other than -1, so each edit
    // step may merge with the one before it; mergeWith then decides.
    return 0xC07E; // any fixed number shared by the context edits
}

int TEditContextCommand::TypedField() const {
    // A type change never merges. Example: a name going from "Shop" to "Shops" gives 1; a name and
    // parameter both changed give 0.
    if (Before.Type != After.Type)
        return 0;
    const bool name = Before.Name != After.Name;
    const bool parameter = Before.Parameter != After.Parameter;
    return name && !parameter ? 1 : (parameter && !name ? 2 : 0);
}

bool TEditContextCommand::mergeWith(const QUndoCommand* Other) {
    const auto* other = static_cast<const TEditContextCommand*>(Other);
    const int field = TypedField();
    if (other->Context != Context || other->Session != Session || field == 0 ||
        other->TypedField() != field)
        return false;
    // The newer step was already applied by its own redo during push, so only its target values
    // are taken over, and Before stays the state before the first keystroke.
    After = other->After;
    // Typed back to where it started: no step is left.
    setObsolete(Before == After);
    return true;
}

// TSetRelationCommand

TSetRelationCommand::TSetRelationCommand(TDocument* ADocument, const QString& Text,
                                         TOrvContext* AParent, TOrvContext* AChild, bool AActive)
    : QUndoCommand(Text), Document(ADocument), Parent(AParent), Child(AChild), Active(AActive) {}

void TSetRelationCommand::Set(bool Value) {
    TSubContexts* relations = Document->GetSubContexts();
    if (Value) {
        // A relation taken away comes back where it stood; a new one comes last.
        if (Index >= 0)
            relations->InsertRelation(Index, Parent, Child);
        else
            relations->AddRelation(Parent, Child);
    } else {
        // The position is recorded before the delete, so undoing a removal, or redoing an add
        // after its undo, reinserts the relation at the same place.
        Index = relations->IndexOf(Parent, Child);
        relations->DeleteRelation(Parent, Child);
    }
    // Inclusion decides which To do lists show the items of the child.
    Announce(Document, Child);
}

void TSetRelationCommand::redo() {
    Set(Active);
}

void TSetRelationCommand::undo() {
    Set(!Active);
}

// TDeleteContextCommand

TDeleteContextCommand::TDeleteContextCommand(TDocument* ADocument, const QString& Text,
                                             TOrvContext* ADeleted, TOrvContext* AReplacement)
    : QUndoCommand(Text), Document(ADocument), Deleted(ADeleted), Replacement(AReplacement) {
    const TContexts* contexts = Document->GetContexts();
    // The replacement is resolved once here, so redo and undo move the items to and from the same
    // context.
    if (!Replacement || Replacement == Deleted || contexts->GetIndex(Replacement) < 0)
        Replacement = contexts->GetAnywhereContext();
}

void TDeleteContextCommand::redo() {
    TContexts* contexts = Document->GetContexts();
    // The items are gathered on the first redo only; later redos move the same items again.
    if (!Done) {
        Done = true;
        const TGUID id = Deleted->GetID();
        for (TTask* task : Document->GetTasks()->GetItems())
            if (task->GetContextID() == id)
                Moved.push_back(task);
    }
    for (TTask* task : Moved)
        task->SetContextID(Replacement->GetID());
    Relations = Document->GetSubContexts()->TakeRelationsOf(Deleted);
    // The index is read before TakeContext removes the context, after which GetIndex would give
    // -1.
    Index = contexts->GetIndex(Deleted);
    Taken = contexts->TakeContext(Deleted);
    Announce(Document, nullptr);
}

void TDeleteContextCommand::undo() {
    // Undo runs redo's steps backwards: first the context at its old index, then its relations,
    // then its items.
    Document->GetContexts()->PutContextBack(std::move(Taken), Index);
    Document->GetSubContexts()->PutRelationsBack(Relations);
    for (TTask* task : Moved)
        task->SetContextID(Deleted->GetID());
    Announce(Document, nullptr);
}

// TContextEdits

TOrvContext* TContextEdits::AddContext() {
    auto* step = new TAddContextCommand(Document, QStringLiteral("NewContext"));
    Document->GetUndoStack()->push(step);
    return step->GetContext();
}

bool TContextEdits::EditContext(TOrvContext* Context, const TContextValues& Values, int Session) {
    // The Anywhere context and contexts not in the list are never edited.
    if (!Context || Context->GetType() == ctAnywhere ||
        Document->GetContexts()->GetIndex(Context) < 0 || TContextValues::Of(*Context) == Values)
        return false;
    Document->GetUndoStack()->push(new TEditContextCommand(Document, QStringLiteral("Edit context"),
                                                           Context, Values, Session));
    return true;
}

bool TContextEdits::SetRelation(TOrvContext* Parent, TOrvContext* Child, bool Active) {
    if (!Parent || !Child || Parent == Child ||
        Document->GetSubContexts()->GetRelation(Parent, Child) == Active)
        return false;
    Document->GetUndoStack()->push(new TSetRelationCommand(
        Document, QStringLiteral("Change included contexts"), Parent, Child, Active));
    return true;
}

bool TContextEdits::DeleteContext(TOrvContext* Deleted, TOrvContext* Replacement) {
    // Position 0 is the Anywhere context and -1 means the context is not listed; both are refused.
    if (!Deleted || Document->GetContexts()->GetIndex(Deleted) <= 0)
        return false;
    Document->GetUndoStack()->push(new TDeleteContextCommand(
        Document, QStringLiteral("Delete context"), Deleted, Replacement));
    return true;
}
