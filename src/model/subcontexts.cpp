#include "model/subcontexts.h"

#include "model/contexts.h"

#include <algorithm>

TSubContexts::TSubContexts(TContexts* ContextList) : Contexts(ContextList) {
    if (Contexts)
        Contexts->AttachRelations(this);
}

TSubContexts::~TSubContexts() {
    if (Contexts && Contexts->GetRelations() == this)
        Contexts->AttachRelations(nullptr);
}

bool TSubContexts::GetRelation(const TOrvContext* ParentContext,
                               const TOrvContext* ChildContext) const {
    return Pairs.contains(TKey(ParentContext, ChildContext));
}

void TSubContexts::AddRelation(TOrvContext* ParentContext, TOrvContext* ChildContext) {
    if (GetRelation(ParentContext, ChildContext))
        return;
    Items.push_back(std::make_unique<TSubContext>(ParentContext, ChildContext));
    Pairs.insert(TKey(ParentContext, ChildContext));
}

void TSubContexts::DeleteRelation(const TOrvContext* ParentContext,
                                  const TOrvContext* ChildContext) {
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
    for (const auto& r : Items)
        if (touches(r))
            Pairs.remove(TKey(r->GetParent(), r->GetChild()));
    Items.erase(std::remove_if(Items.begin(), Items.end(), touches), Items.end());
}
