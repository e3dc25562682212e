/*
 * Implements one outline item: its set-up when created or loaded, what it takes from its parent,
 * setters that parse the data file's texts with fallbacks, and derived read-outs such as path,
 * depth and icon. Changes to the tree go through the owning TTasks (Link, Unlink, MoveTask,
 * IDChanged). Change notices go to the owner's document, but only while Listed is set and a
 * document exists. Create links the item and, for an item not loaded from a file, fills in dates
 * and a default name.
 */
#include "model/task.h"

#include "i18n/languagesengine.h"
#include "model/document.h"
#include "model/tags.h"
#include "model/tasks.h"
#include "platform/regionalsettings.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

QString lng(const QString& Key) {
    return LngStr(Key);
}

// A decimal integer, or Fallback.
int toIntOr(QStringView Text, int Fallback) {
    bool ok = false;
    // Surrounding spaces are trimmed; any other non-numeric text, or an overflow, gives Fallback.
    const int v = Text.trimmed().toInt(&ok, 10);
    return ok ? v : Fallback;
}

TDateTime toDateOrNow(QStringView Text) {
    TDateTime value;
    // An unparsable text gives the current moment, not an empty date.
    return TDateTime::TryParse(Text.toString(), &value) ? value : TDateTime::Now();
}

} // namespace

TTask::TTask(TTasks* AOwner) : Owner(AOwner) {}

TTask::~TTask() = default;

void TTask::Create(TTask* Parent, const TGUID* LoadedID) {
    // A sub-item of the Inbox means quick add is in use.
    if (Parent && Parent->IsInbox()) {
        if (Owner) {
            Owner->TurnOnQuickAdd();
            const TResult adjusted = Owner->AdjustInbox();
            // No caller to hand the failure to: the document reports it.
            if (Owner->GetDocument())
                Owner->GetDocument()->ReportError(adjusted);
        }
    }
    ID = LoadedID ? *LoadedID : NewGUID();
    TaskType = ttArea;
    static const TGUID anywhere = TGUID::fromString(AnywhereIDStr);
    // The defaults come first, so the inheritance below can override the type, the context and the
    // effort.
    ContextID = anywhere;
    Importance = 100;
    Effort = 50;
    SetStatusType(stActive);
    // The new item is its parent's last sub-item (or the last top-level item).
    Owner->Link(this, Parent, Owner->GetChildren(Parent).size());
    if (Parent)
        ParentID = Parent->ID;
    CalendarColor = DefaultCalendarColor;
    if (LoadedID) {
        // The file's texts follow; only what a missing or unknown text leaves in place
        // (the type, the context, the effort) comes from the parent.
        if (ParentTask)
            InheritFromParent();
        return;
    }
    const TDateTime now = TDateTime::Now();
    NextDate = now;
    if (ParentTask)
        InheritFromParent();
    // The name is set after InheritFromParent, so it names the inherited type. Example: under a
    // project it reads New followed by the translated word for task in lower case.
    SetName(lng(QStringLiteral("New")) + QLatin1Char(' ') + FoldAsciiCase(lng(GetTaskTypeStr())));
    CreatedStamp = now;
    LastModified = now;
}

void TTask::InheritFromParent() {
    const TTask* parent = ParentTask;
    Effort = parent->Effort;
    // Without an owner the automatic typing applies.
    const bool autoType = !Owner || Owner->GetAutoTypeForSubItems();
    if (!autoType) {
        TaskType = ttTask;
    } else {
        // Example: under an area or goal the new item is a project, under a project or task a
        // task, and under an idea an idea.
        switch (parent->TaskType) {
        case ttArea:
        case ttGoal:
            TaskType = ttProject;
            break;
        case ttProject:
        case ttTask:
            TaskType = ttTask;
            break;
        case ttIdea:
            TaskType = ttIdea;
            break;
        }
    }
    ContextID = parent->ContextID;
    // A parent with accomplish type once leaves the item's own date; any dated parent passes its
    // next date on.
    if (parent->AccomplishType != atOnce)
        NextDate = parent->NextDate;
}

void TTask::SetID(const TGUID& Value) {
    // The old ID is handed to the owner together with the item, but only for a listed item.
    const TGUID old = ID;
    ID = Value;
    if (Listed)
        Owner->IDChanged(old, this);
}

void TTask::SetID(QStringView Value) {
    SetID(StringToGUID(Value));
}

bool TTask::IsInbox() const {
    static const TGUID inbox = TGUID::fromString(InboxIDStr);
    return ID == inbox;
}

void TTask::DetachFromParent() {
    Owner->Unlink(this);
}

void TTask::SetParent(TTask* Value) {
    // A cycle needs this item among Value's ancestors; a leaf (any new item) can only meet
    // itself.
    if (Value == this)
        return;
    // Only an item with sub-items can be among Value's ancestors, so the walk up from Value runs
    // only then.
    if (!Children.empty()) {
        for (const TTask* a = Value; a; a = a->ParentTask) {
            if (a == this)
                return;
        }
    }
    // The move appends the item to Value's sub-items; setting the same parent keeps its position.
    if (Value != ParentTask)
        Owner->MoveTask(this, Value, nullptr);
    // A null Value leaves ParentID as it was.
    if (Value)
        ParentID = Value->ID;
}

void TTask::SetContextID(QStringView Value) {
    bool ok = false;
    const TGUID id = TryStringToGUID(Value, &ok);
    // An unreadable context ID keeps the current context.
    if (ok)
        ContextID = id;
}

void TTask::SetName(const QString& Value) {
    Name = Value;
    if (Listed && Owner->GetDocument())
        Owner->GetDocument()->NotifyTaskRenamed(this);
}

void TTask::SetRepeatValue(QStringView Value) {
    RepeatValue = toIntOr(Value, 1);
}

void TTask::SetLeadValue(QStringView Value) {
    LeadValue = toIntOr(Value, 1);
}

void TTask::SetDurationValue(QStringView Value) {
    const QStringView trimmed = Value.trimmed();
    // Nine digits always fit in an int, so this fast path cannot overflow.
    if (!trimmed.isEmpty() && trimmed.size() <= 9 &&
        std::all_of(trimmed.begin(), trimmed.end(),
                    [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        DurationValue = trimmed.toInt(); // a whole number, the usual case
        return;
    }
    // Files are written with the regional decimal separator of the machine that saved them,
    // so a point and a comma both read as the decimal separator; no group separators.
    QString text = trimmed.toString();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    // Example: "1,5" and "1.5" both give 1.5; text that is not a number, or infinity, gives 1.
    DurationValue = ok && std::isfinite(v) ? v : 1;
}

void TTask::SetAccomplishType(QStringView Value) {
    // Any text other than the three known names, the empty one included, means once.
    if (Value == QLatin1String("Routinely"))
        AccomplishType = atRoutinely;
    else if (Value == QLatin1String("By due date"))
        AccomplishType = atDueDate;
    else if (Value == QLatin1String("By calendar"))
        AccomplishType = atCalendar;
    else
        AccomplishType = atOnce;
}

void TTask::SetTaskType(QStringView Value) {
    StrToTaskType(Value, &TaskType);
}

static TPeriodType periodFromStr(QStringView Value) {
    if (Value == QLatin1String("years"))
        return gtYear;
    if (Value == QLatin1String("months"))
        return gtMonth;
    if (Value == QLatin1String("weeks"))
        return gtWeek;
    return gtDay;
}

void TTask::SetRepeatType(QStringView Value) {
    RepeatType = periodFromStr(Value);
}

void TTask::SetLeadType(QStringView Value) {
    LeadType = periodFromStr(Value);
}

void TTask::SetStatusType(TStatusType Value) {
    StatusType = Value;
    // Checked follows the status: only Finished is checked.
    Checked = Value == stFinished;
}

void TTask::SetStatusType(QStringView Value) {
    StrToStatusType(Value, &StatusType);
}

void TTask::SetDurationType(QStringView Value) {
    DurationType = Value == QLatin1String("minutes") ? dtMinutes : dtHours;
}

void TTask::SetNextDate(QStringView Value) {
    NextDate = toDateOrNow(Value);
}

void TTask::SetCreated(QStringView Value) {
    CreatedStamp = toDateOrNow(Value);
}

void TTask::SetLastModified(QStringView Value) {
    LastModified = toDateOrNow(Value);
}

void TTask::SetCalendarColor(QStringView Value) {
    bool ok = false;
    const int v = Value.trimmed().toInt(&ok, 10);
    CalendarColor = ok ? qint32(v) : DefaultCalendarColor;
}

TTaskFields TTask::GetFields() const {
    // Copies only the TTaskFields base part of the item; SetFields assigns that part back over the
    // item.
    return static_cast<const TTaskFields&>(*this);
}

void TTask::SetFields(const TTaskFields& Value) {
    static_cast<TTaskFields&>(*this) = Value;
}

void TTask::RefreshNodes() {
    // Without a document, or before the item is listed, nothing is announced.
    if (Listed && Owner->GetDocument())
        Owner->GetDocument()->NotifyTaskChanged(this);
}

QString TTask::GetParentName() const {
    return ParentTask ? ParentTask->Name : QString();
}

QString TTask::GetParentTypeStr() const {
    return ParentTask ? ParentTask->GetTaskTypeStr() : QString();
}

QString TTask::GetNameWithPath() const {
    QString path = Name;
    // Ancestors are put in front one by one: Mow under Garden under Home gives "Home >>> Garden
    // >>> Mow".
    for (const TTask* a = ParentTask; a; a = a->ParentTask)
        path = a->Name + QStringLiteral(" >>> ") + path;
    return path;
}

int TTask::GetDepth() const {
    int depth = 0;
    for (const TTask* a = ParentTask; a; a = a->ParentTask)
        ++depth;
    return depth;
}

TIconType TTask::GetIconType() const {
    // The Inbox gets its own icon whatever its type.
    if (IsInbox())
        return icInbox;
    switch (TaskType) {
    case ttTask:
        return icTask;
    case ttProject:
        return icProject;
    case ttGoal:
        return icGoal;
    case ttArea:
        return icArea;
    case ttIdea:
        return icIdea;
    }
    return icTask;
}

int TTask::ChildsCount(bool FullDepth) const {
    return Owner->ChildsCount(this, FullDepth);
}

// Compares each piece as plain text, letter case and extra spaces included, unlike the folded
// identity the tag list counts by.
bool TTask::GetFitActiveTag(const QString& ActiveTag) const {
    // The tag list's splitting rule, without its dropping of blank pieces.
    for (const QStringView tag : TagPieces(TagsStr))
        if (tag == ActiveTag)
            return true;
    return false;
}
