#pragma once

#include "model/datetime.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <vector>

class TDocument;
class TTask;

// One appointment as the day planner shows it.
struct TPlannerBlock {
    TTask* Task = nullptr;
    int Column = 0; // days from the planner's start date
    QDateTime Start;
    QDateTime End;
    QString Caption; // the start in the regional date-and-time format
    QString Text;    // the item's name
    qint32 Color = 0;
};

// The calendar's days and the blocks of the appointments in them: tasks accomplished at an
// appointed time, neither done, unclear nor suspended, whose date lies in the shown days. It
// follows the document like the lists do, so that a widget (or the command line) only shows
// the blocks. Moving or stretching a block is an undoable step.
class TPlannerView : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxColumns = 7;

    explicit TPlannerView(TDocument* ADocument, QObject* Parent = nullptr);

    QDate GetStartDate() const { return StartDate; }
    // The first day shown; every block is placed again.
    void SetStartDate(const QDate& Value);
    int GetColumnCount() const { return Columns; }
    // The number of days shown, 1 to 7.
    void SetColumnCount(int Value);
    // One day later or earlier.
    void Next();
    void Previous();
    // Shows Datum's day: when it lies outside the shown days it becomes the first one.
    void AlignStartDate(TDateTime Datum);
    // An empty header above the times, then each day's short date.
    QStringList Headers() const;

    // Whether the item has a block when the days from Start on, Columns of them, are shown.
    static bool Belongs(const TTask& Task, const QDate& Start, int Columns);
    // The item's block with Start as the first day shown.
    static TPlannerBlock MakeBlock(TTask& Task, const QDate& Start);
    // The item's length in whole minutes.
    static int DurationMinutes(const TTask& Task);

    // The blocks in the order of their start, then their names.
    std::vector<TPlannerBlock> GetBlocks() const;
    const TPlannerBlock* BlockOf(const TTask* Task) const;

    // The user dragged the item's block to a day column and a time, or stretched it to a
    // length: one undoable step each, which dates the item and marks the file changed. False
    // when the item has no block or nothing changes.
    bool MoveBlock(TTask* Task, int Column, const QTime& StartTime);
    bool ResizeBlock(TTask* Task, int Column, const QTime& StartTime, int Minutes);

signals:
    // The item's block came, changed or went.
    void BlockChanged(TTask* Task);
    // Every block may have changed (the days shown, a load).
    void BlocksReset();

private:
    void RefreshTask(TTask* Task);
    void RefreshAll();
    bool Change(TTask* Task, int Column, const QTime& StartTime, int Minutes,
                const QString& StepText);

    TDocument* Document;
    QDate StartDate;
    int Columns = 1;
    QHash<TTask*, TPlannerBlock> Blocks;
};
