#pragma once

#include "model/contexts.h"
#include "model/subcontexts.h"

#include <QUndoCommand>
#include <memory>
#include <vector>

class TDocument;
class TTask;

// The undoable steps of context editing: adding, editing (type, name, parameter), including
// one context under another, and deleting a context with its items moved to another. Each
// step announces the contexts as changed (TDocument::ContextsChanged) and refreshes the rows
// of the items whose lists or cells may change, after the edit and after each undo and redo.

// What the user edits of a context.
struct TContextValues {
    TContextType Type = ctPlace;
    QString Name;
    QString Parameter;

    static TContextValues Of(const TOrvContext& Context) {
        return {Context.GetType(), Context.GetName(), Context.GetParameter()};
    }
    bool operator==(const TContextValues&) const = default;
};

// A new context at the end of the list; undo takes it out (kept by the step).
class TAddContextCommand : public QUndoCommand {
public:
    TAddContextCommand(TDocument* ADocument, const QString& Text);
    void undo() override;
    void redo() override;
    // The context made (after the first redo).
    TOrvContext* GetContext() const { return Added; }

private:
    TDocument* Document;
    TOrvContext* Added = nullptr;
    std::unique_ptr<TOrvContext> Taken; // while undone
    int Index = 0;
};

// New values for one context's type, name and parameter. Typing in the name box or the
// parameter box merges into one step while the editing session lasts and only that one
// field changes; typing back to the old text leaves no step.
class TEditContextCommand : public QUndoCommand {
public:
    TEditContextCommand(TDocument* ADocument, const QString& Text, TOrvContext* AContext,
                        const TContextValues& NewValues, int ASession);
    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* Other) override;

private:
    void Apply(const TContextValues& Values);
    // The one field the step changes that typing may merge: 1 name, 2 parameter, 0 other.
    int TypedField() const;

    TDocument* Document;
    TOrvContext* Context;
    TContextValues Before;
    TContextValues After;
    int Session;
};

// Includes Child under Parent (Active) or takes the relation away; undo puts the relation
// list back as it was, in its order.
class TSetRelationCommand : public QUndoCommand {
public:
    TSetRelationCommand(TDocument* ADocument, const QString& Text, TOrvContext* AParent,
                        TOrvContext* AChild, bool AActive);
    void undo() override;
    void redo() override;

private:
    void Set(bool Value);

    TDocument* Document;
    TOrvContext* Parent;
    TOrvContext* Child;
    bool Active;
    int Index = -1; // where a removed relation stood
};

// Deletes a context: its items move to the replacement, its relations go with it. Undo puts
// the context back in its place with its relations, and its items back into it.
class TDeleteContextCommand : public QUndoCommand {
public:
    // A replacement that is missing, the deleted context itself or not in the list means the
    // Anywhere context, so that no item is left with a context that does not exist.
    TDeleteContextCommand(TDocument* ADocument, const QString& Text, TOrvContext* ADeleted,
                          TOrvContext* AReplacement);
    void undo() override;
    void redo() override;

private:
    TDocument* Document;
    TOrvContext* Deleted;
    TOrvContext* Replacement;
    std::unique_ptr<TOrvContext> Taken; // while done
    int Index = 0;
    std::vector<TSubContexts::TPlace> Relations;
    std::vector<TTask*> Moved;
    bool Done = false; // the items to move have been found
};

// The user's edits of contexts, each pushed as one step on the document's undo stack.
class TContextEdits {
public:
    explicit TContextEdits(TDocument* ADocument) : Document(ADocument) {}

    // A new context (type Place, named "New context") at the end of the list.
    TOrvContext* AddContext();
    // Gives Context the values as one step; false (no step) when nothing differs. Session
    // tells which typing belongs together (see TEditContextCommand).
    bool EditContext(TOrvContext* Context, const TContextValues& Values, int Session);
    // Includes Child under Parent or not; false (no step) when it is so already.
    bool SetRelation(TOrvContext* Parent, TOrvContext* Child, bool Active);
    // Deletes Deleted, moving its items to Replacement; false for the Anywhere context and
    // for a context not in the list.
    bool DeleteContext(TOrvContext* Deleted, TOrvContext* Replacement);

private:
    TDocument* Document;
};
