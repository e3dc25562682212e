/*
 * Holds the contexts and maps context types to names and icons. TContexts owns each TOrvContext
 * through a unique_ptr and keeps the Anywhere context at position 0, with the others after it in
 * list order. Lookups by ID and by pointer go through two hashes that are rebuilt lazily after a
 * change marks them invalid. Listeners hear of renames, removals and the list's end. The attached
 * TSubContexts loses the relations of contexts that leave.
 */
#include "model/contexts.h"

#include "i18n/languagesengine.h"
#include "model/contextletter.h"
#include "model/icontype.h"
#include "model/subcontexts.h"
#include "model/task.h"
#include "model/tasks.h"
#include "platform/regionalsettings.h"

#include <QSet>
#include <algorithm>

QString ContextLngStr(const QString& Key) {
    return LngStr(Key);
}

QString ContextTypeToStr(TContextType Type) {
    switch (Type) {
    case ctPlace:
        return QStringLiteral("Place");
    case ctPerson:
        return QStringLiteral("Person");
    case ctComputer:
        return QStringLiteral("Computer");
    case ctPhone:
        return QStringLiteral("Phone");
    case ctAnywhere:
        return QStringLiteral("Anywhere");
    }
    // Values outside the enumeration read as Place.
    return QStringLiteral("Place");
}

TContextType StrToContextType(const QString& Text) {
    if (Text == QLatin1String("Person"))
        return ctPerson;
    if (Text == QLatin1String("Computer"))
        return ctComputer;
    if (Text == QLatin1String("Phone"))
        return ctPhone;
    // Unknown text, and "Anywhere" too, reads back as Place.
    return ctPlace;
}

int ContextTypeIconIndex(TContextType Type) {
    switch (Type) {
    case ctPlace:
        return IconIndex(icPlace);
    case ctPerson:
        return IconIndex(icPerson);
    case ctComputer:
        return IconIndex(icComputer);
    case ctPhone:
        return IconIndex(icPhone);
    case ctAnywhere:
        return IconIndex(icBlank);
    }
    return IconIndex(icBlank);
}

// TOrvContext

TOrvContext::TOrvContext() : ID(NewGUID()), Name(ContextLngStr(QStringLiteral("NewContext"))) {}

void TOrvContext::SetID(const TGUID& Value) {
    ID = Value;
    // ByID is keyed by ID, so the owner's indexes must be rebuilt.
    if (Owner)
        Owner->Invalidate();
}

void TOrvContext::SetID(const QString& Value) {
    SetID(StringToGUID(Value));
}

void TOrvContext::SetName(const QString& Value) {
    // The list position does not change here; UpdatePosition does that.
    Name = Value;
    if (Owner)
        Owner->NotifyRenamed(this);
}

// No listener is told of a type change.
void TOrvContext::SetType(TContextType Value) {
    ContextType = Value;
}

QString TOrvContext::GetComboHtmlText() const {
    // The name is HTML-escaped, so "R&D" shows as "R&amp;D". GetContextByHtmlText compares against
    // this exact string.
    return QStringLiteral("<img src=\"idx:") + QString::number(GetIconIndex()) +
           QStringLiteral("\" align=\"middle\"> ") + Name.toHtmlEscaped();
}

QString TOrvContext::GetFirstLetterOfName() const {
    return FirstLetterOfName(Name);
}

bool TOrvContext::IsContextIncluded(const TOrvContext* Context, bool WithSubContexts) const {
    return IsContextIncluded(Context, WithSubContexts, Owner ? Owner->GetRelations() : nullptr);
}

bool TOrvContext::IsContextIncluded(const TOrvContext* Context, bool WithSubContexts,
                                    const TSubContexts* Relations) const {
    // A context always includes itself. Otherwise only a direct relation counts: this must be a
    // child of Context in Relations, one level deep.
    if (Context == this)
        return true;
    return WithSubContexts && Context && Relations && Relations->GetRelation(Context, this);
}

// TContexts

TContexts::TContexts() {
    // A new list starts with the Anywhere context alone.
    ClearContexts();
}

TContexts::~TContexts() {
    if (Relations)
        Relations->DetachContexts();
    // A listener may remove itself while it is told.
    const std::vector<TContextsListener*> listeners = Listeners;
    Listeners.clear();
    for (TContextsListener* listener : listeners)
        listener->ContextsDestroyed();
}

void TContexts::AddListener(TContextsListener* Listener) {
    // Null and duplicate listeners are ignored, so each listener is told only once.
    if (Listener && std::find(Listeners.begin(), Listeners.end(), Listener) == Listeners.end())
        Listeners.push_back(Listener);
}

void TContexts::RemoveListener(TContextsListener* Listener) {
    std::erase(Listeners, Listener);
}

void TContexts::NotifyRenamed(TOrvContext* Context) {
    for (TContextsListener* listener : Listeners)
        listener->ContextRenamed(Context);
}

void TContexts::NotifyRemoved(const TOrvContext* Context) {
    for (TContextsListener* listener : Listeners)
        listener->ContextRemoved(Context);
}

void TContexts::Adopt(std::unique_ptr<TOrvContext> Context) {
    Context->Owner = this;
    Items.push_back(std::move(Context));
    Invalidate();
}

TOrvContext* TContexts::AddContext() {
    Adopt(std::make_unique<TOrvContext>());
    return Items.back().get();
}

void TContexts::ClearContexts() {
    // The relations of all the old contexts are removed in one call, before the list is emptied.
    if (Relations && !Items.empty()) {
        QSet<const TOrvContext*> gone;
        for (const auto& c : Items)
            gone.insert(c.get());
        Relations->RemoveRelationsOf(gone);
    }
    for (const auto& c : Items)
        NotifyRemoved(c.get());
    Items.clear();
    auto anywhere = std::make_unique<TOrvContext>();
    // A fixed ID rather than a new GUID, so every reset makes an Anywhere context with the same
    // ID.
    anywhere->ID = TGUID(AnywhereIDStr);
    anywhere->ContextType = ctAnywhere;
    anywhere->Name = ContextLngStr(QStringLiteral("Anywhere"));
    Adopt(std::move(anywhere));
}

void TContexts::RebuildIndex() const {
    ByID.clear();
    ByPointer.clear();
    for (int i = 0; i < int(Items.size()); ++i) {
        TOrvContext* c = Items[size_t(i)].get();
        // When IDs are duplicated, the first in the list wins.
        if (!ByID.contains(c->ID))
            ByID.insert(c->ID, c);
        ByPointer.insert(c, i);
    }
    IndexValid = true;
}

TOrvContext* TContexts::GetContext(const TGUID& ContextID) const {
    if (!IndexValid)
        RebuildIndex();
    return ByID.value(ContextID, nullptr);
}

TOrvContext* TContexts::GetContext(const QString& ContextID) const {
    bool ok = false;
    const TGUID id = TryStringToGUID(ContextID, &ok);
    // Text that does not parse as a GUID finds nothing.
    return ok ? GetContext(id) : nullptr;
}

TOrvContext* TContexts::GetContext(int Index) const {
    if (Index < 0 || Index >= Count())
        return nullptr;
    return Items[size_t(Index)].get();
}

TOrvContext* TContexts::GetContextByHtmlText(const QString& HtmlText) const {
    // Linear scan: the first context whose combo text matches wins.
    for (const auto& c : Items)
        if (c->GetComboHtmlText() == HtmlText)
            return c.get();
    return nullptr;
}

int TContexts::GetIndex(const TOrvContext* Context) const {
    if (!IndexValid)
        RebuildIndex();
    return ByPointer.value(Context, -1);
}

void TContexts::UpdatePosition(TOrvContext* Context) {
    const int own = GetIndex(Context);
    if (own <= 0) // not in the list, or the Anywhere context itself
        return;
    std::unique_ptr<TOrvContext> moving = std::move(Items[size_t(own)]);
    Items.erase(Items.begin() + own);
    // Example: with Anywhere, Bank, Home and Home renamed Attic, Home is taken out, Bank compares
    // greater than Attic, and Attic goes to position 1.
    int target = int(Items.size()); // no greater name: last, where the loader put it
    // The search starts at 1, so nothing moves in front of the Anywhere context.
    for (int i = 1; i < int(Items.size()); ++i) {
        if (TRegionalSettings::CompareText(Items[size_t(i)]->Name, moving->Name, false) > 0) {
            target = i;
            break;
        }
    }
    Items.insert(Items.begin() + target, std::move(moving));
    Invalidate();
}

void TContexts::DeleteContext(TOrvContext* DeletedContext, TOrvContext* ReplaceContext) {
    DeleteContext(DeletedContext, ReplaceContext, AttachedTasks);
}

void TContexts::DeleteContext(TOrvContext* DeletedContext, TOrvContext* ReplaceContext,
                              TTasks* Tasks) {
    const int index = GetIndex(DeletedContext);
    if (index <= 0) // not in the list, or the Anywhere context, which always stays
        return;
    if (!ReplaceContext || ReplaceContext == DeletedContext || GetIndex(ReplaceContext) < 0)
        ReplaceContext = Items.front().get();
    if (Tasks) {
        const TGUID deletedID = DeletedContext->ID;
        const TGUID replaceID = ReplaceContext->ID;
        for (TTask* task : Tasks->GetItems())
            if (task->GetContextID() == deletedID)
                task->SetContextID(replaceID);
    }
    if (Relations)
        Relations->RemoveRelationsOf(DeletedContext);
    // Listeners are told while the context still exists; erase then destroys it.
    NotifyRemoved(DeletedContext);
    Items.erase(Items.begin() + index);
    Invalidate();
}

std::unique_ptr<TOrvContext> TContexts::TakeContext(TOrvContext* Context) {
    const int index = GetIndex(Context);
    // Refuses the Anywhere context and unlisted contexts. Unlike DeleteContext, this leaves tasks
    // and relations to the caller.
    if (index <= 0)
        return nullptr;
    NotifyRemoved(Context);
    std::unique_ptr<TOrvContext> taken = std::move(Items[size_t(index)]);
    Items.erase(Items.begin() + index);
    Invalidate();
    return taken;
}

TOrvContext* TContexts::PutContextBack(std::unique_ptr<TOrvContext> Context, int Index) {
    if (!Context)
        return nullptr;
    TOrvContext* context = Context.get();
    context->Owner = this;
    // The index is clamped to 1..Count(): for example, 0 becomes 1, behind Anywhere, and 9 on a
    // three-item list becomes 3, the end.
    Items.insert(Items.begin() + qBound(1, Index, Count()), std::move(Context));
    Invalidate();
    return context;
}

void TContexts::ApplyLanguage() {
    for (const auto& c : Items)
        if (c->ContextType == ctAnywhere)
            c->SetName(ContextLngStr(QStringLiteral("Anywhere")));
}
