#pragma once

#include "model/guid.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class TContexts;
class TSubContexts;
class TTasks;

// Where or with whom an item can be done. The ordinal is the stored position.
enum TContextType : unsigned char { ctPlace, ctPerson, ctComputer, ctPhone, ctAnywhere };

// The fixed, never translated type string: "Place", "Person", "Computer", "Phone", "Anywhere".
QString ContextTypeToStr(TContextType Type);
// "Person", "Computer" and "Phone" (exact, case-sensitive) give their type; anything else,
// "Anywhere" included, gives ctPlace, so no file can produce the Anywhere context.
TContextType StrToContextType(const QString& Text);
// The image-list index of a type's icon.
int ContextTypeIconIndex(TContextType Type);

// A context: a place, a person, a computer, a phone or the fixed Anywhere context. Items
// refer to it by ID.
class TOrvContext {
public:
    // A fresh GUID, type ctPlace, the localised "NewContext" as name, no parameter, no rows.
    TOrvContext();
    TOrvContext(const TOrvContext&) = delete;
    TOrvContext& operator=(const TOrvContext&) = delete;

    TGUID GetID() const { return ID; }
    void SetID(const TGUID& Value);
    // The registry form with braces; anything else throws EOrvError.
    void SetID(const QString& Value);
    QString GetIDStr() const { return GUIDToString(ID); }

    QString GetName() const { return Name; }
    // Stores the name and tells the owning list's listeners, whose rows show it.
    void SetName(const QString& Value);
    QString GetParameter() const { return Parameter; }
    void SetParameter(const QString& Value) { Parameter = Value; }

    TContextType GetType() const { return ContextType; }
    // Stores the type; the caller refreshes rows.
    void SetType(TContextType Value);
    void SetType(const QString& Value) { SetType(StrToContextType(Value)); }
    QString GetTypeStr() const { return ContextTypeToStr(ContextType); }
    int GetIconIndex() const { return ContextTypeIconIndex(ContextType); }

    // The row text in combo boxes: the type's icon markup, a blank and the name, escaped so
    // that any character of the name shows as typed.
    QString GetComboHtmlText() const;
    // The first character of the name that is neither a blank nor "@"; empty when none.
    QString GetFirstLetterOfName() const;

    // Whether an item in this context belongs to the list of Context: this context itself,
    // or (WithSubContexts) a direct sub-context of it. One level only. The first form asks
    // the relations attached to the owning list.
    bool IsContextIncluded(const TOrvContext* Context, bool WithSubContexts) const;
    bool IsContextIncluded(const TOrvContext* Context, bool WithSubContexts,
                           const TSubContexts* Relations) const;

private:
    friend class TContexts;

    TGUID ID;
    TContextType ContextType = ctPlace;
    QString Name;
    QString Parameter;
    TContexts* Owner = nullptr; // the list that holds this context, told about ID changes
};

// Told of the changes to one list's contexts by whoever keeps rows of its own for them (the
// settings dialog's lists). The list does not own its listeners.
class TContextsListener {
public:
    virtual ~TContextsListener() = default;
    // Context's name changed.
    virtual void ContextRenamed(TOrvContext* Context) = 0;
    // Context is about to be freed.
    virtual void ContextRemoved(const TOrvContext* Context) = 0;
    // The list itself is being destroyed: it will tell nothing more.
    virtual void ContextsDestroyed() = 0;
};

// The ordered list of contexts. Position 0 is always the Anywhere context. Lookups by ID and
// position go through indexes rebuilt after changes.
class TContexts {
public:
    TContexts(); // holds the Anywhere context from the start
    ~TContexts();
    TContexts(const TContexts&) = delete;
    TContexts& operator=(const TContexts&) = delete;

    // Creates a context and appends it at the end.
    TOrvContext* AddContext();
    // Frees every context and leaves the Anywhere context alone, named in the current
    // language. Relations that referred to the freed contexts are dropped with them.
    void ClearContexts();

    int Count() const { return int(Items.size()); }
    // The first context with this ID, or none.
    TOrvContext* GetContext(const TGUID& ContextID) const;
    // As above from the registry form; a text that is not a GUID gives none.
    TOrvContext* GetContext(const QString& ContextID) const;
    // The context at Index, or none outside 0 .. Count() - 1.
    TOrvContext* GetContext(int Index) const;
    // The first context whose combo text equals HtmlText exactly, or none.
    TOrvContext* GetContextByHtmlText(const QString& HtmlText) const;
    // The position of Context, or -1 when it is not in the list.
    int GetIndex(const TOrvContext* Context) const;

    static QString GetAnywhereID() { return AnywhereIDStr; }
    TOrvContext* GetAnywhereContext() const { return GetContext(TGUID(AnywhereIDStr)); }

    // Sorted placement after loading: moves Context before the first other context (from
    // position 1 on) whose name is greater in the user's locale, ignoring case; without one
    // it goes last. Names equal but for case keep their order. Nothing moves before
    // position 0.
    void UpdatePosition(TOrvContext* Context);
    // Moves every item of DeletedContext to ReplaceContext, drops the relations of
    // DeletedContext and frees it. The Anywhere context and contexts of other lists are never
    // deleted; a replacement that is missing, the deleted context itself or not in this list
    // means the Anywhere context.
    // The items touched are those of the attached item list (see AttachTasks).
    void DeleteContext(TOrvContext* DeletedContext, TOrvContext* ReplaceContext);
    // As above with the item list given (none: no item is touched).
    void DeleteContext(TOrvContext* DeletedContext, TOrvContext* ReplaceContext, TTasks* Tasks);
    // Renames the Anywhere context in the current language.
    void ApplyLanguage();

    // Takes Context out of the list without freeing it, for a step that can put it back;
    // the listeners hear of it as of a removal. Its relations and items are the caller's.
    // None for the Anywhere context and for a context not in this list.
    std::unique_ptr<TOrvContext> TakeContext(TOrvContext* Context);
    // Puts a taken context back at Index (kept between 1 and the end); returns it.
    TOrvContext* PutContextBack(std::unique_ptr<TOrvContext> Context, int Index);
    // Tells the listeners that Context's name or type changed, so that the rows showing it
    // show both.
    void UpdateListItems(TOrvContext* Context) { NotifyRenamed(Context); }

    // The relation list that follows this list's deletions (set by TSubContexts).
    void AttachRelations(TSubContexts* Value) { Relations = Value; }
    // The items whose contexts this list's deletions replace (set by the document).
    void AttachTasks(TTasks* Value) { AttachedTasks = Value; }
    TSubContexts* GetRelations() const { return Relations; }

    // Listeners are told of renames and removals until they are removed again.
    void AddListener(TContextsListener* Listener);
    void RemoveListener(TContextsListener* Listener);

private:
    friend class TOrvContext;
    void Adopt(std::unique_ptr<TOrvContext> Context);
    void Invalidate() { IndexValid = false; }
    void RebuildIndex() const;
    void NotifyRenamed(TOrvContext* Context);
    void NotifyRemoved(const TOrvContext* Context);

    std::vector<std::unique_ptr<TOrvContext>> Items;
    TSubContexts* Relations = nullptr;
    TTasks* AttachedTasks = nullptr;
    std::vector<TContextsListener*> Listeners;
    mutable QHash<TGUID, TOrvContext*> ByID;          // first context per ID
    mutable QHash<const TOrvContext*, int> ByPointer; // position per context
    mutable bool IndexValid = false;
};

// The localised text of Key through the core, or Key itself when there is no core.
QString ContextLngStr(const QString& Key);
