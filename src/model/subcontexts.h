#pragma once

#include <QHash>
#include <QPair>
#include <QSet>
#include <memory>
#include <vector>

class TContexts;
class TOrvContext;

// One relation: ChildContext is a sub-context of ParentContext. Either end may be missing
// when the data file named an unknown ID; such a relation matches no real pair.
class TSubContext {
public:
    TSubContext(TOrvContext* Parent, TOrvContext* Child)
        : ParentContext(Parent), ChildContext(Child) {}
    TOrvContext* GetParent() const { return ParentContext; }
    TOrvContext* GetChild() const { return ChildContext; }

private:
    TOrvContext* ParentContext;
    TOrvContext* ChildContext;
};

// The parent/child relations between contexts, in the order they were added. At most one
// relation per (parent, child) pair; contexts are compared by identity.
class TSubContexts {
public:
    // Attaches to Contexts (when given) so that relations never outlive the contexts they
    // refer to: deleting or clearing contexts drops their relations.
    explicit TSubContexts(TContexts* Contexts = nullptr);
    ~TSubContexts();
    TSubContexts(const TSubContexts&) = delete;
    TSubContexts& operator=(const TSubContexts&) = delete;

    bool GetRelation(const TOrvContext* ParentContext, const TOrvContext* ChildContext) const;
    // Appends the relation unless it exists.
    void AddRelation(TOrvContext* ParentContext, TOrvContext* ChildContext);
    // Removes the relation if it exists.
    void DeleteRelation(const TOrvContext* ParentContext, const TOrvContext* ChildContext);
    // Active adds the relation if missing; otherwise deletes it if present.
    void SetRelation(TOrvContext* ParentContext, TOrvContext* ChildContext, bool Active);
    void Clear();

    int Count() const { return int(Items.size()); }
    const TSubContext* At(int Index) const { return Items[size_t(Index)].get(); }

    // Where a relation stood, for putting it back.
    struct TPlace {
        int Index;
        TOrvContext* Parent;
        TOrvContext* Child;
    };
    // The position of the relation, or -1.
    int IndexOf(const TOrvContext* ParentContext, const TOrvContext* ChildContext) const;
    // Inserts the relation at Index (kept within the list) unless it exists.
    void InsertRelation(int Index, TOrvContext* ParentContext, TOrvContext* ChildContext);
    // Takes out every relation in which Context is parent or child, with their positions in
    // ascending order.
    std::vector<TPlace> TakeRelationsOf(const TOrvContext* Context);
    // Puts relations taken by TakeRelationsOf back in their positions.
    void PutRelationsBack(const std::vector<TPlace>& Places);

    // Drops every relation in which Context is parent or child.
    void RemoveRelationsOf(const TOrvContext* Context);
    // Drops every relation with an end among Contexts.
    void RemoveRelationsOf(const QSet<const TOrvContext*>& Contexts);
    // Called by the context list when it goes away first.
    void DetachContexts() { Contexts = nullptr; }

private:
    using TKey = QPair<const TOrvContext*, const TOrvContext*>;

    std::vector<std::unique_ptr<TSubContext>> Items;
    QSet<TKey> Pairs;
    TContexts* Contexts = nullptr;
};
