#include "model/undocommands.h"

#include "model/document.h"
#include "model/itemedits.h"
#include "model/tasks.h"

#include <QSet>
#include <algorithm>

TEditItemsCommand::TEditItemsCommand(TDocument* ADocument, const QString& Text,
                                     std::vector<TTask*> ATouched, TTask* AFocus,
                                     std::function<void()> AEdit)
    : QUndoCommand(Text), Document(ADocument), Tasks(ADocument->GetTasks()),
      Touched(std::move(ATouched)), Focus(AFocus), Edit(std::move(AEdit)) {
    Before = Capture(Touched);
}

std::vector<TEditItemsCommand::TSnapshot>
TEditItemsCommand::Capture(const std::vector<TTask*>& Items) {
    std::vector<TSnapshot> all;
    all.reserve(Items.size());
    for (TTask* t : Items)
        all.push_back({t, t->GetFields(), t->GetParent(), t->GetIndex()});
    return all;
}

void TEditItemsCommand::Restore(const std::vector<TSnapshot>& Target) {
    // What leaves a place changes the rows around it as much as what arrives.
    QSet<TTask*> around;
    for (const TSnapshot& s : Target) {
        if (TTask* next = Tasks->NextAfterSubtree(s.Task))
            around.insert(next);
        if (s.Task->GetParent())
            around.insert(s.Task->GetParent());
    }
    // Places first, shallow parents and low positions first, so each lands where it was.
    // Positions are counted among the settled sub-items only, without the recorded items not
    // placed yet: one still to leave a parent (an item dropped beside its old parent shifts
    // that parent) or still to be placed would shift the count. So every recorded item is
    // checked, also one whose index looks right, and moved only when it is out of place: right
    // behind the settled sub-item that is to precede it.
    std::vector<const TSnapshot*> moves;
    QSet<const TTask*> pending;
    for (const TSnapshot& s : Target) {
        moves.push_back(&s);
        pending.insert(s.Task);
    }
    std::sort(moves.begin(), moves.end(), [](const TSnapshot* A, const TSnapshot* B) {
        const int da = A->Parent ? A->Parent->GetDepth() : -1;
        const int db = B->Parent ? B->Parent->GetDepth() : -1;
        return da != db ? da < db : A->Index < B->Index;
    });
    for (const TSnapshot* s : moves) {
        pending.remove(s->Task);
        const std::vector<TTask*>& siblings = Tasks->GetChildren(s->Parent);
        // The settled sibling to precede the item (none: it comes first), and the item's own
        // position among the settled siblings (none when it is elsewhere or behind too many).
        TTask* previous = nullptr;
        int k = 0;
        int at = -1;
        for (TTask* sibling : siblings) {
            if (sibling == s->Task) {
                at = k;
                continue;
            }
            if (pending.contains(sibling))
                continue;
            if (k == s->Index)
                break;
            previous = sibling;
            ++k;
        }
        if (at == s->Index)
            continue;
        TTask* before = previous ? Tasks->NextSibling(previous)
                                 : (siblings.empty() ? nullptr : siblings.front());
        Tasks->MoveTask(s->Task, s->Parent, before);
    }
    for (const TSnapshot& s : Target)
        s.Task->SetFields(s.Fields);
    Document->BeginUpdate();
    for (TTask* t : around)
        t->RefreshNodes();
    for (const TSnapshot& s : Target)
        RefreshAround(*Tasks, s.Task);
    Document->EndUpdate();
    Document->NotifyFocus(Focus);
}

void TEditItemsCommand::undo() {
    Restore(Before);
}

void TEditItemsCommand::redo() {
    if (!Done) {
        Done = true;
        Edit();
        After = Capture(Touched);
        return;
    }
    Restore(After);
}

TTakenSubtrees::~TTakenSubtrees() {
    if (Taken)
        for (const TPlace& p : Places)
            Tasks->DestroyTakenSubtree(p.Task);
}

void TTakenSubtrees::Record(TTask* Root) {
    Places.push_back({Root, Root->GetParent(), Root->GetIndex()});
}

void TTakenSubtrees::TakeAll() {
    for (auto it = Places.rbegin(); it != Places.rend(); ++it) {
        // The item after it may have waited for it (depend on previous).
        TTask* follower = Tasks->NextAfterSubtree(it->Task);
        Tasks->TakeSubtree(it->Task);
        if (it->Parent)
            RefreshAround(*Tasks, it->Parent);
        if (follower && follower->IsListed())
            RefreshAround(*Tasks, follower);
    }
    Taken = true;
}

void TTakenSubtrees::PutAllBack() {
    for (const TPlace& p : Places)
        Tasks->PutSubtreeBack(p.Task, p.Parent, p.Index);
    Taken = false;
    for (const TPlace& p : Places) {
        for (TTask* t : TTasks::Subtree(p.Task))
            t->RefreshNodes();
        RefreshAround(*Tasks, p.Task);
    }
}

TAddItemsCommand::TAddItemsCommand(TDocument* ADocument, const QString& Text,
                                   std::function<std::vector<TTask*>()> AAdd)
    : QUndoCommand(Text), Document(ADocument), Tasks(ADocument->GetTasks()), Add(std::move(AAdd)),
      Roots(ADocument->GetTasks()) {}

void TAddItemsCommand::undo() {
    Document->BeginUpdate();
    Roots.TakeAll();
    for (TTask* parent : ClosedParents) {
        parent->SetExpanded(false);
        parent->RefreshNodes();
    }
    Document->EndUpdate();
    Document->NotifyFocus(Roots.FirstParent());
}

void TAddItemsCommand::redo() {
    if (!Done) {
        Done = true;
        QSet<const TTask*> closed;
        for (TTask* t : Tasks->GetItems())
            if (!t->GetExpanded())
                closed.insert(t);
        Added = Add();
        const QSet<const TTask*> made(Added.begin(), Added.end());
        for (TTask* t : Added) {
            TTask* parent = t->GetParent();
            if (made.contains(parent))
                continue;
            Roots.Record(t);
            if (parent && closed.remove(parent))
                ClosedParents.push_back(parent);
        }
        return;
    }
    Document->BeginUpdate();
    Roots.PutAllBack();
    Document->EndUpdate();
    Document->NotifyFocus(Added.empty() ? nullptr : Added.back());
}

TDeleteItemsCommand::TDeleteItemsCommand(TDocument* ADocument, const QString& Text,
                                         const std::vector<TTask*>& ARoots, TTask* ANextActive)
    : QUndoCommand(Text), Document(ADocument), Roots(ADocument->GetTasks()),
      NextActive(ANextActive) {
    for (TTask* t : ARoots)
        Roots.Record(t);
}

void TDeleteItemsCommand::redo() {
    Document->BeginUpdate();
    Roots.TakeAll();
    Document->EndUpdate();
    Document->NotifyFocus(NextActive);
}

void TDeleteItemsCommand::undo() {
    Document->BeginUpdate();
    Roots.PutAllBack();
    Document->EndUpdate();
    Document->NotifyFocus(Roots.IsEmpty() ? NextActive : Roots.First());
}

unsigned ChangedTaskFields(const TTaskFields& A, const TTaskFields& B) {
    unsigned mask = 0;
    const auto diff = [&mask](bool Differs, unsigned Bit) {
        if (Differs)
            mask |= Bit;
    };
    diff(A.ContextID != B.ContextID, tfContext);
    diff(A.Name != B.Name, tfName);
    diff(A.Note != B.Note, tfNote);
    diff(A.TagsStr != B.TagsStr, tfTags);
    diff(A.Importance != B.Importance, tfImportance);
    diff(A.Effort != B.Effort, tfEffort);
    diff(A.RepeatValue != B.RepeatValue, tfRepeatValue);
    diff(A.LeadValue != B.LeadValue, tfLeadValue);
    diff(A.CalendarColor != B.CalendarColor, tfCalendarColor);
    diff(A.DurationValue != B.DurationValue, tfDurationValue);
    diff(A.AccomplishType != B.AccomplishType, tfAccomplishType);
    diff(A.TaskType != B.TaskType, tfTaskType);
    diff(A.RepeatType != B.RepeatType, tfRepeatType);
    diff(A.LeadType != B.LeadType, tfLeadType);
    diff(A.StatusType != B.StatusType, tfStatusType);
    diff(A.NextDate != B.NextDate, tfNextDate);
    diff(A.DurationType != B.DurationType, tfDurationType);
    diff(A.Checked != B.Checked, tfChecked);
    diff(A.DependOnPrevious != B.DependOnPrevious, tfDependOnPrevious);
    diff(A.ParentID != B.ParentID || A.CreatedStamp != B.CreatedStamp || A.Expanded != B.Expanded,
         tfOther);
    return mask;
}

TEditTaskCommand::TEditTaskCommand(TDocument* ADocument, const QString& Text, TTask* ATask,
                                   int ASession, std::function<void()> AEdit)
    : QUndoCommand(Text), Document(ADocument), Task(ATask), Session(ASession),
      Edit(std::move(AEdit)), Before(ATask->GetFields()) {}

void TEditTaskCommand::Restore(const TTaskFields& Fields) {
    TTaskFields target = Fields;
    // Whether the outline shows the sub-items is no part of the edit.
    target.Expanded = Task->GetExpanded();
    Task->SetFields(target);
    Document->BeginUpdate();
    Task->RefreshNodes();
    RefreshAround(*Document->GetTasks(), Task);
    Document->EndUpdate();
    Document->NotifyFocus(Task);
}

void TEditTaskCommand::undo() {
    Restore(Before);
}

void TEditTaskCommand::redo() {
    if (!Done) {
        Done = true;
        Edit();
        After = Task->GetFields();
        ChangedFields = ChangedTaskFields(Before, After);
        return;
    }
    Restore(After);
}

int TEditTaskCommand::id() const {
    return 0x7E5C; // any fixed number shared by the steps of the details editor
}

bool TEditTaskCommand::mergeWith(const QUndoCommand* Other) {
    const auto* other = static_cast<const TEditTaskCommand*>(Other);
    // Only a further edit of the same one field: typing in one box, moving one slider.
    constexpr unsigned typed = tfName | tfNote | tfTags | tfImportance | tfEffort | tfRepeatValue |
                               tfLeadValue | tfDurationValue;
    const unsigned fields = ChangedFields;
    const bool oneField = fields != 0 && (fields & (fields - 1)) == 0;
    if (other->Task != Task || other->Session != Session || !oneField || !(fields & typed) ||
        other->ChangedFields != fields)
        return false;
    After = other->After;
    return true;
}
