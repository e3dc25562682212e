/*
 * Computes the rows for the settings dialog's context lists and boxes from the contexts and their
 * relations, without touching any widgets. Each list walks the contexts in list order and leaves
 * one out: the Anywhere context, the master, or the deleted context.
 */
#include "views/contextlists.h"

#include "i18n/languagesengine.h"
#include "model/subcontexts.h"

std::vector<TOrvContext*> EditableContexts(const TContexts& Contexts) {
    std::vector<TOrvContext*> result;
    for (int i = 0; i < Contexts.Count(); ++i)
        if (TOrvContext* c = Contexts.GetContext(i); c->GetType() != ctAnywhere)
            result.push_back(c);
    return result;
}

std::vector<TSubContextEntry> SubContextEntries(const TContexts& Contexts,
                                                const TSubContexts& Relations,
                                                const TOrvContext* Master) {
    std::vector<TSubContextEntry> result;
    // With no master there are no rows.
    if (!Master)
        return result;
    for (int i = 0; i < Contexts.Count(); ++i)
        if (TOrvContext* c = Contexts.GetContext(i); c != Master)
            result.push_back({c, Relations.GetRelation(Master, c)});
    return result;
}

std::vector<TOrvContext*> ReplacementContexts(const TContexts& Contexts,
                                              const TOrvContext* Deleted) {
    std::vector<TOrvContext*> result;
    for (int i = 0; i < Contexts.Count(); ++i)
        if (TOrvContext* c = Contexts.GetContext(i); c != Deleted)
            result.push_back(c);
    return result;
}

int ContextTypeRow(TContextType Type) {
    // A linear search of ContextTypeRows; a type that is not in it gives -1.
    for (int row = 0; row < int(std::size(ContextTypeRows)); ++row)
        if (ContextTypeRows[row] == Type)
            return row;
    return -1;
}

QString ContextTypeRowText(TContextType Type) {
    // The image source names the type's icon index through the idx: scheme.
    return QStringLiteral("<img src=\"idx:") + QString::number(ContextTypeIconIndex(Type)) +
           QStringLiteral("\" align=\"middle\"> ") + LngStr(ContextTypeToStr(Type)).toHtmlEscaped();
}

TParameterBox ParameterBoxFor(TContextType Type) {
    switch (Type) {
    case ctPlace:
        // A place's box is shown but cannot be edited; a person's box can be edited.
        return {true, false, QStringLiteral("GPS coordinates")};
    case ctPerson:
        return {true, true, QStringLiteral("Email address")};
    default:
        return {};
    }
}
