#pragma once

#include <QString>
#include <vector>

// The contents of a data file as read, before anything in memory is touched. Values are the
// element texts; a missing element is an empty text. Line numbers point into the file for
// messages.
struct TTaskRecord {
    int Line = 0;
    QString ID, ParentID, ContextID, Name, Importance, Effort, Note, TaskType, AccomplishType,
        RepeatType, RepeatValue, NextDate, LeadType, LeadValue, DurationType, DurationValue, Status,
        CalendarColor, Tags, Created, LastModified, Checked, DependOnPrevious, Expanded;
    // Validated while reading.
    int ImportanceValue = 0;
    int EffortValue = 0;
};

struct TContextRecord {
    int Line = 0;
    QString ID, Name, Parameter, ContextType;
};

struct TRelationRecord {
    int Line = 0;
    QString ParentID, ChildID;
};

struct TDataFileRecords {
    bool HasHeader = false;
    QString NextBackupNo; // the header's text; empty when missing
    std::vector<TTaskRecord> Tasks;
    std::vector<TContextRecord> Contexts;
    std::vector<TRelationRecord> Relations;
};

// Reads a whole data file into records and checks everything that must hold for a load to
// succeed: well-formed XML without a DTD, the sections tasks, contexts and subcontexts below
// the root, GUIDs where identities are required, whole numbers for importance and effort.
// On failure returns false with a message naming the element, the value and the line.
bool ReadDataFileRecords(const QByteArray& Data, TDataFileRecords* Records, QString* Error);
