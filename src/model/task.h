#pragma once

#include "model/datetime.h"
#include "model/guid.h"
#include "model/icontype.h"
#include "model/taskenums.h"

#include <QString>
#include <vector>

class TTasks;

// The default calendar colour: system colour 4, the menu background (-16777212).
constexpr qint32 DefaultCalendarColor = qint32(0xFF000004u);

// Every stored field of an item except its identity and place: what an undo step restores.
struct TTaskFields {
    TGUID ParentID;
    TGUID ContextID;
    QString Name;
    QString Note;
    QString TagsStr;
    int Importance = 100;
    int Effort = 50;
    int RepeatValue = 0;
    int LeadValue = 0;
    qint32 CalendarColor = DefaultCalendarColor;
    double DurationValue = 0;
    TAccomplishType AccomplishType = atOnce;
    TTaskType TaskType = ttArea;
    TPeriodType RepeatType = gtDay;
    TPeriodType LeadType = gtDay;
    TStatusType StatusType = stActive;
    TDateTime NextDate;
    TDateTime CreatedStamp;
    TDateTime LastModified;
    TDurationType DurationType = dtMinutes;
    bool Checked = false;
    bool DependOnPrevious = false;
    bool Expanded = false;
};

// One item of the outline: an area, goal, project, task or idea. Items are created, owned
// and destroyed only by TTasks. Its stored fields are one TTaskFields, so that a snapshot
// (GetFields) is a plain copy that cannot leave a field out.
class TTask : private TTaskFields {
public:
    ~TTask();
    TTask(const TTask&) = delete;
    TTask& operator=(const TTask&) = delete;

    // Identity and place in the tree.
    TGUID GetID() const { return ID; }
    void SetID(const TGUID& Value);
    // Throws EOrvError for a text that is not a GUID.
    void SetID(QStringView Value);
    TGUID GetParentID() const { return ParentID; }
    TTask* GetParent() const { return ParentTask; }
    // The parent, not owned. None keeps ParentID. A value that would put the item inside
    // its own subtree (itself or one of its descendants) is ignored. The item becomes the
    // parent's last sub-item (a listed item without parent: the last top-level item).
    void SetParent(TTask* Value);
    // The sub-items in their order.
    const std::vector<TTask*>& GetChildren() const { return Children; }
    // The position among the parent's sub-items (or among the top-level items).
    int GetIndex() const { return int(Slot); }
    bool IsInbox() const;

    TGUID GetContextID() const { return ContextID; }
    void SetContextID(const TGUID& Value) { ContextID = Value; }
    // A text that is not a GUID leaves the context unchanged.
    void SetContextID(QStringView Value);

    // Descriptive fields.
    QString GetName() const { return Name; }
    // Stores the name and announces it (the outline shows it at once).
    void SetName(const QString& Value);
    QString GetNote() const { return Note; }
    void SetNote(const QString& Value) { Note = Value; }
    QString GetTags() const { return TagsStr; }
    void SetTags(const QString& Value) { TagsStr = Value; }

    // Ranking fields (0 to 100 in the editor; not checked here).
    int GetImportance() const { return Importance; }
    void SetImportance(int Value) { Importance = Value; }
    int GetEffort() const { return Effort; }
    void SetEffort(int Value) { Effort = Value; }

    // Scheduling fields.
    int GetRepeatValue() const { return RepeatValue; }
    void SetRepeatValue(int Value) { RepeatValue = Value; }
    void SetRepeatValue(QStringView Value); // not a decimal integer: 1
    int GetLeadValue() const { return LeadValue; }
    void SetLeadValue(int Value) { LeadValue = Value; }
    void SetLeadValue(QStringView Value); // not a decimal integer: 1
    double GetDurationValue() const { return DurationValue; }
    void SetDurationValue(double Value) { DurationValue = Value; }
    void SetDurationValue(QStringView Value); // not a number in the user's locale: 1

    TAccomplishType GetAccomplishType() const { return AccomplishType; }
    void SetAccomplishType(TAccomplishType Value) { AccomplishType = Value; }
    void SetAccomplishType(QStringView Value); // unknown: atOnce
    TTaskType GetTaskType() const { return TaskType; }
    void SetTaskType(TTaskType Value) { TaskType = Value; }
    void SetTaskType(QStringView Value); // unknown: unchanged
    TPeriodType GetRepeatType() const { return RepeatType; }
    void SetRepeatType(TPeriodType Value) { RepeatType = Value; }
    void SetRepeatType(QStringView Value); // unknown: gtDay
    TPeriodType GetLeadType() const { return LeadType; }
    void SetLeadType(TPeriodType Value) { LeadType = Value; }
    void SetLeadType(QStringView Value); // unknown: gtDay
    TStatusType GetStatusType() const { return StatusType; }
    // Stores the status; Checked becomes (Value == stFinished).
    void SetStatusType(TStatusType Value);
    // Stores a recognised status only; Checked is not touched.
    void SetStatusType(QStringView Value);
    TDurationType GetDurationType() const { return DurationType; }
    void SetDurationType(TDurationType Value) { DurationType = Value; }
    void SetDurationType(QStringView Value); // "minutes": dtMinutes, else dtHours

    TDateTime GetNextDate() const { return NextDate; }
    void SetNextDate(TDateTime Value) { NextDate = Value; }
    void SetNextDate(QStringView Value); // not a date: now
    TDateTime GetCreated() const { return CreatedStamp; }
    void SetCreated(TDateTime Value) { CreatedStamp = Value; }
    void SetCreated(QStringView Value);
    TDateTime GetLastModified() const { return LastModified; }
    void SetLastModified(TDateTime Value) { LastModified = Value; }
    void SetLastModified(QStringView Value);

    qint32 GetCalendarColor() const { return CalendarColor; }
    void SetCalendarColor(qint32 Value) { CalendarColor = Value; }
    void SetCalendarColor(QStringView Value); // not a 32-bit integer: the default

    bool GetChecked() const { return Checked; }
    void SetChecked(bool Value) { Checked = Value; }
    bool GetDependOnPrevious() const { return DependOnPrevious; }
    void SetDependOnPrevious(bool Value) { DependOnPrevious = Value; }
    // Whether the item shows its sub-items in the outline; stored with the file, not a change
    // of the data.
    bool GetExpanded() const { return Expanded; }
    void SetExpanded(bool Value) { Expanded = Value; }

    // Fixed string forms of the enumerations.
    QString GetTaskTypeStr() const { return TaskTypeToStr(TaskType); }
    QString GetStatusTypeStr() const { return StatusTypeToStr(StatusType); }
    QString GetAccomplishTypeStr() const { return AccomplishTypeToStr(AccomplishType); }
    QString GetRepeatTypeStr() const { return PeriodTypeToStr(RepeatType); }
    QString GetLeadTypeStr() const { return PeriodTypeToStr(LeadType); }
    QString GetDurationTypeStr() const { return DurationTypeToStr(DurationType); }

    // Derived texts.
    QString GetNextDateStr() const { return NextDate.ToString(); }
    QString GetCreatedStr() const { return CreatedStamp.ToString(); }
    QString GetLastModifiedStr() const { return LastModified.ToString(); }
    QString GetCalendarColorStr() const { return QString::number(CalendarColor); }
    QString GetParentName() const;
    QString GetParentTypeStr() const;
    // The names from the top of the tree down to the item, joined by " >>> ".
    QString GetNameWithPath() const;
    // The number of ancestors.
    int GetDepth() const;
    TIconType GetIconType() const;
    int ChildsCount(bool FullDepth) const;
    // Whether one of the comma-separated tags equals ActiveTag exactly (one leading blank
    // of each tag is ignored, empty tags are skipped).
    bool GetFitActiveTag(const QString& ActiveTag) const;

    // Scheduling and ranking.
    // Moves NextDate on by one repetition period.
    void AdvanceNextDate();
    int GetLeadingDays() const;
    // The date window test against today.
    bool IsInDateWindow() const;
    // The dependency test: DependOnPrevious is set, the item has a previous sibling and the
    // item just before it in the outline is not done.
    bool IsHeldBack() const;
    // The item just before this one in the outline's top-to-bottom order when it has a
    // previous sibling (the sibling's last, deepest descendant, or the sibling itself); none
    // for a first child or an item that is not listed.
    TTask* GetPrecedingTask() const;
    double GetPriority() const;
    int GetToDoScore() const;
    QString GetToDoScoreStr() const;
    QString GetNextDateHtml() const;
    // Marks the item (and, with WithChilds, its whole subtree) and announces each.
    void SetChecked(bool Value, bool WithChilds);
    // The done box: marks the item and adjusts its status. Marking done with WithChilds
    // marks the whole subtree too (the caller asks the user first).
    void SetCheckedAndAdjustStatus(bool Value, bool WithChilds = false);
    // Appointment length from minutes: hours when a whole multiple of 30.
    void SetDuration(int Minutes);

    // Announces that the item changed: every view refreshes what it shows of it.
    void RefreshNodes();

    // All stored fields at once (undo steps); setting them announces nothing.
    TTaskFields GetFields() const;
    void SetFields(const TTaskFields& Value);
    // The item's number in the list's order of addition: unique among the items of one list
    // and small, so views may index their rows by it. 0 until first listed.
    quint64 GetSeq() const { return Seq; }
    // The list that owns the item.
    TTasks* GetOwner() const { return Owner; }
    // Whether the item is in its list (not being created, nor taken out by an undo step).
    bool IsListed() const { return Listed; }

private:
    friend class TTasks;
    explicit TTask(TTasks* AOwner);
    // The creation steps, in their fixed order.
    // Gives the new item its defaults under Parent. An item being read from a file (LoadedID)
    // takes that identity and skips the defaults its stored texts and dates replace.
    void Create(TTask* Parent, const TGUID* LoadedID = nullptr);
    void InheritFromParent();
    void DetachFromParent();

    TGUID ID;
    TTask* ParentTask = nullptr;

    // Bookkeeping of the owning list: its indexes and the order of addition.
    TTasks* Owner = nullptr;
    quint64 Seq = 0;     // position in the list's order of addition; 0 until first listed
    bool Listed = false; // in the list now
    bool Doomed = false; // collected for deletion
    // The items whose ParentTask is this one, in their order, and this item's position among
    // its parent's sub-items (or the list's top-level items), kept current.
    std::vector<TTask*> Children;
    size_t Slot = 0;
};
