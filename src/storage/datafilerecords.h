#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <vector>

class QIODevice;

// The contents of a data file as read, before anything in memory is touched. Values are the
// element texts; a missing element is an empty text. Line numbers point into the file for
// messages; only libxml2's reading sets them (the fast reader leaves 0). An item's texts
// share one string, so that a large file costs little memory.
struct TTaskRecord {
    enum TField {
        fID,
        fParentID,
        fContextID,
        fName,
        fImportance,
        fEffort,
        fNote,
        fTaskType,
        fAccomplishType,
        fRepeatType,
        fRepeatValue,
        fNextDate,
        fLeadType,
        fLeadValue,
        fDurationType,
        fDurationValue,
        fStatus,
        fCalendarColor,
        fTags,
        fCreated,
        fLastModified,
        fChecked,
        fDependOnPrevious,
        fExpanded,
        FieldCount
    };
    // The element names, by field.
    static const char* const FieldNames[FieldCount];

    QStringView Get(TField Field) const {
        return QStringView(Pool).mid(Start[Field], Length[Field]);
    }
    QString Str(TField Field) const { return Get(Field).toString(); }

    int Line = 0;
    int ImportanceValue = 0; // validated while reading
    int EffortValue = 0;
    QString Pool;
    std::array<quint32, FieldCount> Start{};
    std::array<quint32, FieldCount> Length{};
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
// Normally the fast reader tries first and libxml2 answers whenever it does not succeed;
// the other choices run one reader alone (tests and fuzzing compare the two).
enum class TXmlReaderChoice { Automatic, FastOnly, LibXml2Only };
bool ReadDataFileRecords(QIODevice* Device, TDataFileRecords* Records, QString* Error,
                         TXmlReaderChoice Choice = TXmlReaderChoice::Automatic);
