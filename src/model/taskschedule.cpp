// TTask's scheduling, ranking and done-marking operations.
#include "model/schedule.h"
#include "model/task.h"
#include "model/tasks.h"
#include "platform/regionalsettings.h"

namespace {

// Wraps Text in a font tag naming clRed; GetNextDateHtml marks dates that have passed with it.
QString red(const QString& Text) {
    return QStringLiteral("<font color=\"clRed\">") + Text + QStringLiteral("</font>");
}

// The same with clGreen, which marks today's date.
QString green(const QString& Text) {
    return QStringLiteral("<font color=\"clGreen\">") + Text + QStringLiteral("</font>");
}

// The date and time of an appointment without seconds. The long time format loses its
// seconds field (with the separator before it); at 00:00:00 the date stands alone, as in
// the date-time text.
QString appointmentText(TDateTime Moment) {
    if (Moment.IsMidnight())
        return Moment.DateToString();
    return Moment.DateToString() + QLatin1Char(' ') +
           TRegionalSettings::Locale().toString(Moment.Time(),
                                                TRegionalSettings::LongTimeFormatWithoutSeconds());
}

} // namespace

void TTask::AdvanceNextDate() {
    NextDate = AdvanceDate(NextDate, RepeatType, RepeatValue);
}

int TTask::GetLeadingDays() const {
    return LeadingDays(LeadType, LeadValue);
}

bool TTask::IsInDateWindow() const {
    return ::IsInDateWindow(AccomplishType, NextDate, GetLeadingDays(), TDateTime::Today());
}

// The row just above this one in outline order, but only when a previous sibling exists: for a
// sibling B whose last sub-item C has none, the result is C. A first sub-item gets none, not its
// parent, and so does an item that is not Listed.
TTask* TTask::GetPrecedingTask() const {
    if (!Listed)
        return nullptr;
    TTask* previous = Owner->PreviousSibling(this);
    return previous ? Owner->LastDeepestDescendant(previous) : nullptr;
}

// Held back only when DependOnPrevious is set and the preceding item is unchecked; when no item
// precedes it, nothing holds it back.
bool TTask::IsHeldBack() const {
    if (!DependOnPrevious)
        return false;
    const TTask* preceding = GetPrecedingTask();
    return preceding && !preceding->Checked;
}

// Importance becomes a fraction and is multiplied by the parent's raw Importance: 50 under a
// parent of 80 gives 0.5 × 80 = 40. When no parent is found by ParentID, the result stays 0.5.
double TTask::GetPriority() const {
    double p = Importance / 100.0;
    // Every item belongs to a list (TTasks creates them all).
    if (const TTask* parent = Owner->GetTask(ParentID))
        p *= parent->Importance;
    return p;
}

int TTask::GetToDoScore() const {
    return ToDoScore(GetPriority());
}

QString TTask::GetToDoScoreStr() const {
    return ToDoScoreStr(GetToDoScore());
}

// Dates are compared by day serial. For an appointment both tags can apply: a moment that passed
// earlier today is first wrapped in red, then in green around it.
QString TTask::GetNextDateHtml() const {
    const qint64 today = TDateTime::Today().DaySerial();
    const qint64 day = NextDate.DaySerial();
    switch (AccomplishType) {
    case atOnce:
        return QString();
    case atRoutinely:
    case atDueDate: {
        QString d = NextDate.DateToString();
        if (today > day)
            d = red(d);
        else if (today == day)
            d = green(d);
        if (AccomplishType == atDueDate)
            return d;
        return d + QLatin1Char(' ') + IconHtmlCode(icRegular);
    }
    case atCalendar: {
        QString d = appointmentText(NextDate);
        if (TDateTime::Now() > NextDate)
            d = red(d);
        if (today == day)
            d = green(d);
        return d + QLatin1Char(' ') + IconHtmlCode(icCalendar);
    }
    }
    return QString();
}

// Children are pushed in reverse so the first child is popped next: for A with sub-items B and C,
// the order is A, then B with its subtree, then C.
void TTask::SetChecked(bool Value, bool WithChilds) {
    // Depth first in list order, without recursion so that deep trees are safe.
    std::vector<TTask*> pending{this};
    while (!pending.empty()) {
        TTask* task = pending.back();
        pending.pop_back();
        task->Checked = Value;
        task->RefreshNodes();
        if (!WithChilds)
            break;
        std::vector<TTask*> childs = Owner->GetChilds(task);
        pending.insert(pending.end(), childs.rbegin(), childs.rend());
    }
}

// Only checking cascades to the sub-items. Unchecking, or checking an item without sub-items,
// changes this item alone and refreshes nothing here.
void TTask::SetCheckedAndAdjustStatus(bool Value, bool WithChilds) {
    Checked = Value;
    StatusType = Checked ? stFinished : stActive;
    if (Checked && WithChilds && !Children.empty())
        SetChecked(Value, true);
}

void TTask::SetDuration(int Minutes) {
    const TDuration d = DurationFromMinutes(Minutes);
    DurationValue = d.Value;
    DurationType = d.Type;
}
