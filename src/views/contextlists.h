#pragma once

#include "model/contexts.h"

#include <QString>
#include <vector>

class TSubContexts;

// What the settings dialog's context lists and boxes show, without their widgets.

// The contexts the user edits: every context but the Anywhere context, in list order.
std::vector<TOrvContext*> EditableContexts(const TContexts& Contexts);

// One row of the list of contexts included under Master.
struct TSubContextEntry {
    TOrvContext* Context;
    bool Included; // the relation (Master, Context) exists
};
// Every context in list order, the Anywhere context included, except Master itself; none
// without a Master.
std::vector<TSubContextEntry> SubContextEntries(const TContexts& Contexts,
                                                const TSubContexts& Relations,
                                                const TOrvContext* Master);

// The contexts offered to take over the items of Deleted: every other context in list
// order, the Anywhere context first.
std::vector<TOrvContext*> ReplacementContexts(const TContexts& Contexts,
                                              const TOrvContext* Deleted);

// The type box's rows, in order.
inline constexpr TContextType ContextTypeRows[] = {ctPlace, ctPerson, ctComputer, ctPhone};
// The row of a type; -1 for the Anywhere type, which is not offered.
int ContextTypeRow(TContextType Type);
// A type box row's markup: the type's icon, a blank and the localised type name.
QString ContextTypeRowText(TContextType Type);

// How the parameter box shows for a context of Type: a place's GPS coordinates are shown
// but not edited, a person's e-mail address is edited, other types have none.
struct TParameterBox {
    bool Visible = false;
    bool Enabled = false;
    QString LabelKey; // the string key of its label
};
TParameterBox ParameterBoxFor(TContextType Type);
