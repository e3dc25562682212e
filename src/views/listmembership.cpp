/*
 * Decides which list holds an item, as predicates over the item's fields. IsOpenItem is the shared
 * base test; the To do test adds the context rule, the date window and the held-back check.
 */
#include "views/listmembership.h"

#include "model/contexts.h"
#include "model/task.h"

namespace {

const TGUID& anywhereID() {
    static const TGUID id(AnywhereIDStr);
    return id;
}

} // namespace

bool IsOpenItem(const TTask& Task) {
    const TStatusType status = Task.GetStatusType();
    return !Task.GetChecked() && status != stUnclear && status != stSuspended;
}

bool IsInToDoContext(const TTask& Task, const TContexts& Contexts, const TOrvContext* Selected,
                     bool WithSubContexts) {
    if (!Selected)
        return true;
    // An item in the Anywhere context passes for any selected context, before its context is even
    // looked up.
    if (Task.GetContextID() == anywhereID())
        return true;
    const TOrvContext* context = Contexts.GetContext(Task.GetContextID());
    // A context ID that finds no context fails any selected context.
    return context && context->IsContextIncluded(Selected, WithSubContexts);
}

bool BelongsInToDo(const TTask& Task, const TContexts& Contexts, const TOrvContext* Selected,
                   bool WithSubContexts) {
    // && stops at the first failing test, so the context lookup runs only for open tasks.
    return IsOpenItem(Task) && Task.GetTaskType() == ttTask &&
           IsInToDoContext(Task, Contexts, Selected, WithSubContexts) && Task.IsInDateWindow() &&
           !Task.IsHeldBack();
}

bool BelongsInProjects(const TTask& Task, bool OnlyWithoutSubItems) {
    return Task.GetTaskType() == ttProject && IsOpenItem(Task) &&
           (!OnlyWithoutSubItems || Task.ChildsCount(false) == 0);
}

bool BelongsInGoals(const TTask& Task) {
    return Task.GetTaskType() == ttGoal && IsOpenItem(Task);
}

bool BelongsInIdeas(const TTask& Task) {
    // Ideas skip the status test, so an Unclear or Suspended idea still shows.
    return Task.GetTaskType() == ttIdea && !Task.GetChecked();
}

bool BelongsInDone(const TTask& Task) {
    return Task.GetChecked();
}

bool BelongsInTags(const TTask& Task, const QString& ActiveTag) {
    return !ActiveTag.isEmpty() && !Task.GetChecked() && Task.GetFitActiveTag(ActiveTag);
}
