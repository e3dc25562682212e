/*
 * Keeps context parent/child relations as an ordered vector of owned TSubContext objects, plus a
 * set of pairs for existence tests. Every add, insert, removal and clear updates both together.
 * Relations can be taken out with their positions and put back where they stood. The list attaches
 * itself to its context list for its lifetime.
 */
#include "model/subcontexts.h"

#include "model/contexts.h"

#include <QtGlobal>
#include <algorithm>

TSubContexts::TSubContexts(TContexts* ContextList) : Contexts(ContextList) {
    if (Contexts)
        Contexts->AttachRelations(this);
}

TSubContexts::~TSubContexts() {
    // Detaches only while the context list still points at this object, so a relations list
    // attached later keeps its link.
    if (Contexts && Contexts->GetRelations() == this)
        Contexts->AttachRelations(nullptr);
}

bool TSubContexts::GetRelation(const TOrvContext* ParentContext,
                               const TOrvContext* ChildContext) const {
    return Pairs.contains(TKey(ParentContext, ChildContext));
}

void TSubContexts::AddRelation(TOrvContext* ParentContext, TOrvContext* ChildContext) {
    // The set check keeps the one-relation-per-pair rule; a duplicate add changes neither the
    // order nor the contents.
    if (GetRelation(ParentContext, ChildContext))
        return;
    Items.push_back(std::make_unique<TSubContext>(ParentContext, ChildContext));
    Pairs.insert(TKey(ParentContext, ChildContext));
}

void TSubContexts::DeleteRelation(const TOrvContext* ParentContext,
                                  const TOrvContext* ChildContext) {
    // The set answers whether the pair exists, and only then is the vector searched.
    if (!Pairs.remove(TKey(ParentContext, ChildContext)))
        return;
    const auto it = std::find_if(Items.begin(), Items.end(), [&](const auto& r) {
        return r->GetParent() == ParentContext && r->GetChild() == ChildContext;
    });
    if (it != Items.end())
        Items.erase(it);
}

void TSubContexts::SetRelation(TOrvContext* ParentContext, TOrvContext* ChildContext, bool Active) {
    if (Active)
        AddRelation(ParentContext, ChildContext);
    else
        DeleteRelation(ParentContext, ChildContext);
}

void TSubContexts::Clear() {
    Items.clear();
    Pairs.clear();
}

void TSubContexts::RemoveRelationsOf(const TOrvContext* Context) {
    // A null Context drops nothing.
    if (Context)
        RemoveRelationsOf(QSet<const TOrvContext*>{Context});
}

void TSubContexts::RemoveRelationsOf(const QSet<const TOrvContext*>& Gone) {
    if (Gone.isEmpty() || Items.empty())
        return;
    const auto touches = [&](const std::unique_ptr<TSubContext>& r) {
        return (r->GetParent() && Gone.contains(r->GetParent())) ||
               (r->GetChild() && Gone.contains(r->GetChild()));
    };
    // Keys are removed before the erase, while the elements are still alive. Null ends never match
    // Gone.
    for (const auto& r : Items)
        if (touches(r))
            Pairs.remove(TKey(r->GetParent(), r->GetChild()));
    Items.erase(std::remove_if(Items.begin(), Items.end(), touches), Items.end());
}

int TSubContexts::IndexOf(const TOrvContext* ParentContext, const TOrvContext* ChildContext) const {
    // A pair absent from the set returns -1 without a scan.
    if (!GetRelation(ParentContext, ChildContext))
        return -1;
    for (int i = 0; i < Count(); ++i)
        if (Items[size_t(i)]->GetParent() == ParentContext &&
            Items[size_t(i)]->GetChild() == ChildContext)
            return i;
    return -1;
}

void TSubContexts::InsertRelation(int Index, TOrvContext* ParentContext,
                                  TOrvContext* ChildContext) {
    if (GetRelation(ParentContext, ChildContext))
        return;
    // Index is clamped to 0..Count, so a position past either end prepends or appends instead of
    // failing.
    Items.insert(Items.begin() + qBound(0, Index, Count()),
                 std::make_unique<TSubContext>(ParentContext, ChildContext));
    Pairs.insert(TKey(ParentContext, ChildContext));
}

std::vector<TSubContexts::TPlace> TSubContexts::TakeRelationsOf(const TOrvContext* Context) {
    std::vector<TPlace> taken;
    if (!Context)
        return taken;
    // From the end, so that the positions recorded are those before anything was taken.
    for (int i = Count() - 1; i >= 0; --i) {
        const TSubContext* r = Items[size_t(i)].get();
        if (r->GetParent() != Context && r->GetChild() != Context)
            continue;
        // Front insertion keeps the result ascending. Example: with matches at 1 and 3, 3 is
        // erased first, so 1 still names its original slot and the result is [1, 3].
        taken.insert(taken.begin(), {i, r->GetParent(), r->GetChild()});
        Pairs.remove(TKey(r->GetParent(), r->GetChild()));
        Items.erase(Items.begin() + i);
    }
    return taken;
}

void TSubContexts::PutRelationsBack(const std::vector<TPlace>& Places) {
    // Ascending: each lands where it stood, the earlier ones being back already.
    for (const TPlace& p : Places)
        InsertRelation(p.Index, p.Parent, p.Child);
}
