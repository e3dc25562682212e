#pragma once

#include <QString>

class TTask;
class TContexts;
class TOrvContext;

// Which items the six lists hold. Plain rules of the item's fields, the outline and the
// view's choices; none needs a window.

// Not done, and neither Unclear nor Suspended.
bool IsOpenItem(const TTask& Task);

// The To do list's context test. Selected none means "All contexts". Otherwise the item's
// context is Selected, or (WithSubContexts) a direct sub-context of it, or the Anywhere
// context. An item whose context is unknown passes only with "All contexts".
bool IsInToDoContext(const TTask& Task, const TContexts& Contexts, const TOrvContext* Selected,
                     bool WithSubContexts);

// A task that is not done, not Unclear or Suspended, in the chosen context, within its date
// window and not held back by the item before it.
bool BelongsInToDo(const TTask& Task, const TContexts& Contexts, const TOrvContext* Selected,
                   bool WithSubContexts);
// An open project; with OnlyWithoutSubItems only one without any direct sub-item.
bool BelongsInProjects(const TTask& Task, bool OnlyWithoutSubItems);
// An open goal.
bool BelongsInGoals(const TTask& Task);
// An idea that is not done, whatever its status.
bool BelongsInIdeas(const TTask& Task);
// A done item of any kind and status.
bool BelongsInDone(const TTask& Task);
// An item that is not done and carries ActiveTag. No item carries the empty tag.
bool BelongsInTags(const TTask& Task, const QString& ActiveTag);
