/*
 * Keeps one block per appointment that falls within the shown days, StartDate and the Columns - 1
 * days after it, in a map from item to block. Document signals keep the map current. A change to
 * one item rebuilds or drops its block and emits BlockChanged, while whole-document changes
 * rebuild the map and emit BlocksReset. Moving or resizing a block pushes an undoable edit of the
 * item through Change, which leaves the map to those signals.
 */
#include "views/plannerview.h"

#include "model/document.h"
#include "model/task.h"
#include "model/tasks.h"
#include "model/undocommands.h"
#include "platform/regionalsettings.h"

#include <QUndoStack>
#include <algorithm>
#include <cmath>

TPlannerView::TPlannerView(TDocument* ADocument, QObject* Parent)
    : QObject(Parent), Document(ADocument), StartDate(TDateTime::Today().Date()) {
    connect(Document, &TDocument::TaskAdded, this, &TPlannerView::RefreshTask);
    connect(Document, &TDocument::TaskChanged, this, &TPlannerView::RefreshTask);
    connect(Document, &TDocument::TaskRenamed, this, &TPlannerView::RefreshTask);
    connect(Document, &TDocument::AllTasksChanged, this, &TPlannerView::RefreshAll);
    connect(Document, &TDocument::Reset, this, &TPlannerView::RefreshAll);
    connect(Document, &TDocument::TaskAboutToBeRemoved, this, [this](TTask* Task) {
        // The block goes before its item does; BlockChanged is sent only when the item had a
        // block.
        if (Blocks.remove(Task))
            emit BlockChanged(Task);
    });
    connect(Document, &TDocument::AboutToClear, this, [this] {
        Blocks.clear();
        emit BlocksReset();
    });
}

void TPlannerView::SetStartDate(const QDate& Value) {
    if (!Value.isValid() || Value == StartDate)
        return;
    StartDate = Value;
    RefreshAll();
}

void TPlannerView::SetColumnCount(int Value) {
    // Example: 0 becomes 1, and anything past MaxColumns becomes MaxColumns.
    Value = std::clamp(Value, 1, MaxColumns);
    if (Value == Columns)
        return;
    Columns = Value;
    RefreshAll();
}

void TPlannerView::Next() {
    SetStartDate(StartDate.addDays(1));
}

void TPlannerView::Previous() {
    SetStartDate(StartDate.addDays(-1));
}

void TPlannerView::AlignStartDate(TDateTime Datum) {
    const QDate day = Datum.Date();
    // The start moves only when the day is off screen, and the day then becomes the first column.
    // With the 10th and seven columns, the 10th to the 16th show, and the 20th becomes the start.
    if (day < StartDate || day > StartDate.addDays(Columns - 1))
        SetStartDate(day);
}

QStringList TPlannerView::Headers() const {
    // An empty header comes first, so the list holds Columns + 1 entries.
    QStringList headers{QString()};
    for (int i = 0; i < Columns; ++i)
        headers << TRegionalSettings::DateToStr(StartDate.addDays(i));
    return headers;
}

bool TPlannerView::Belongs(const TTask& Task, const QDate& Start, int Columns) {
    // Only unticked tasks of accomplish type atCalendar that are neither unclear nor suspended get
    // a block, and only when their next date lies in the shown range, ends included.
    if (Task.GetTaskType() != ttTask || Task.GetAccomplishType() != atCalendar ||
        Task.GetChecked() || Task.GetStatusType() == stUnclear ||
        Task.GetStatusType() == stSuspended)
        return false;
    const QDate day = Task.GetNextDate().Date();
    return day >= Start && day <= Start.addDays(Columns - 1);
}

int TPlannerView::DurationMinutes(const TTask& Task) {
    const double value = Task.GetDurationValue();
    // Minutes stand as they are; any other duration type counts as hours, so 1.5 gives 90.
    return int(std::lround(Task.GetDurationType() == dtMinutes ? value : value * 60));
}

TPlannerBlock TPlannerView::MakeBlock(TTask& Task, const QDate& Start) {
    TPlannerBlock block;
    block.Task = &Task;
    block.Start = Task.GetNextDate().ToDateTime();
    block.End = block.Start.addSecs(qint64(DurationMinutes(Task)) * 60);
    // The column is the number of days from the first shown day: a start on the 12th with the 10th
    // first gives column 2.
    block.Column = int(Start.daysTo(block.Start.date()));
    block.Caption = TRegionalSettings::DateTimeToStr(block.Start);
    block.Text = Task.GetName();
    block.Color = Task.GetCalendarColor();
    return block;
}

std::vector<TPlannerBlock> TPlannerView::GetBlocks() const {
    std::vector<TPlannerBlock> blocks(Blocks.cbegin(), Blocks.cend());
    // Blocks are sorted by start, and blocks with equal starts by name through the regional
    // comparison.
    std::sort(blocks.begin(), blocks.end(), [](const TPlannerBlock& A, const TPlannerBlock& B) {
        if (A.Start != B.Start)
            return A.Start < B.Start;
        return TRegionalSettings::CompareText(A.Text, B.Text, false) < 0;
    });
    return blocks;
}

const TPlannerBlock* TPlannerView::BlockOf(const TTask* Task) const {
    const auto it = Blocks.constFind(const_cast<TTask*>(Task));
    return it == Blocks.cend() ? nullptr : &*it;
}

void TPlannerView::RefreshTask(TTask* Task) {
    if (!Task)
        return;
    if (!Belongs(*Task, StartDate, Columns)) {
        if (Blocks.remove(Task))
            emit BlockChanged(Task);
        return;
    }
    // Insert replaces any block the item had.
    Blocks.insert(Task, MakeBlock(*Task, StartDate));
    emit BlockChanged(Task);
}

void TPlannerView::RefreshAll() {
    Blocks.clear();
    // Only appointments can have a block; the test is cheap for every other item.
    for (TTask* task : Document->GetTasks()->GetItems())
        if (Belongs(*task, StartDate, Columns))
            Blocks.insert(task, MakeBlock(*task, StartDate));
    emit BlocksReset();
}

bool TPlannerView::MoveBlock(TTask* Task, int Column, const QTime& StartTime) {
    // -1 keeps the duration and changes only the start.
    return Change(Task, Column, StartTime, -1, QStringLiteral("Move appointment"));
}

bool TPlannerView::ResizeBlock(TTask* Task, int Column, const QTime& StartTime, int Minutes) {
    // A length below one minute becomes one.
    return Change(Task, Column, StartTime, std::max(1, Minutes),
                  QStringLiteral("Change appointment length"));
}

bool TPlannerView::Change(TTask* Task, int Column, const QTime& StartTime, int Minutes,
                          const QString& StepText) {
    // Only a shown block can change, and only into a shown column at a valid time.
    if (!Task || !Blocks.contains(Task) || !StartTime.isValid() || Column < 0 || Column >= Columns)
        return false;
    const TDateTime start = TDateTime::FromDate(StartDate.addDays(Column), StartTime);
    // Starts are compared as TDateTime values within a tolerance. A move to the same start, or a
    // resize to the same start and length, pushes no step and returns false.
    const bool sameStart = std::abs(start.Value() - Task->GetNextDate().Value()) < 1e-9;
    if (sameStart && (Minutes < 0 || Minutes == DurationMinutes(*Task)))
        return false;
    Document->GetUndoStack()->push(
        new TEditItemsCommand(Document, StepText, {Task}, Task, [Task, start, Minutes] {
            Task->SetNextDate(start);
            if (Minutes >= 0)
                Task->SetDuration(Minutes);
            Task->SetLastModified(TDateTime::Now());
            Task->RefreshNodes();
        }));
    return true;
}
