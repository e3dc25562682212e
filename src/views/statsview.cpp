/*
 * Counts the items by kind and done state, then turns the counts into the Statistics page's
 * markup. The view recomposes that markup on each refresh and announces it. Translation is passed
 * in as a function, so the markup can be composed without the language engine.
 */
#include "views/statsview.h"

#include "i18n/languagesengine.h"
#include "model/task.h"
#include "model/tasks.h"
#include "views/viewsignals.h"

using namespace Qt::Literals::StringLiterals;

TStatisticsCounts CountStatistics(const TTasks& Tasks) {
    TStatisticsCounts counts;
    counts.Items = Tasks.Count();
    for (const TTask* task : Tasks.GetItems()) {
        // Done is counted over every item, whatever its kind, which gives the active count as
        // Items minus Done.
        if (task->GetChecked())
            ++counts.Done;
        switch (task->GetTaskType()) {
        case ttTask:
            ++counts.Tasks;
            break;
        case ttProject:
            ++counts.Projects;
            break;
        case ttGoal:
            ++counts.Goals;
            break;
        case ttIdea:
            ++counts.Ideas;
            break;
        default:
            break; // areas have no line of their own
        }
    }
    return counts;
}

QString ComposeStatistics(const TStatisticsCounts& Counts,
                          const std::function<QString(const QString&)>& Lng) {
    // E.g. 10 items with 3 done open with "Items: 10 (7 active, 3 done)", followed by two breaks.
    const auto line = [&Lng](const char16_t* Key, int Count) {
        return Lng(QString::fromUtf16(Key)) + u": "_s + QString::number(Count) + u"<br>"_s;
    };
    // The label runs its lines on as one text; only <br> breaks a line.
    return Lng(u"Items"_s) + u": "_s + QString::number(Counts.Items) + u" ("_s +
           QString::number(Counts.Items - Counts.Done) + u' ' + Lng(u"active"_s) + u", "_s +
           QString::number(Counts.Done) + u' ' + FoldAsciiCase(Lng(u"Done"_s)) + u")<br><br>"_s +
           line(u"Tasks", Counts.Tasks) + line(u"Projects", Counts.Projects) +
           line(u"Goals", Counts.Goals) + line(u"Ideas", Counts.Ideas);
}

TStatisticsView::TStatisticsView(const TTasks* ATasks)
    : Tasks(ATasks), Signals(std::make_unique<TViewSignals>()) {}

TStatisticsView::~TStatisticsView() = default;

void TStatisticsView::Refresh() {
    // Without items nothing is composed or announced.
    if (!Tasks)
        return;
    Markup =
        ComposeStatistics(CountStatistics(*Tasks), [](const QString& Key) { return LngStr(Key); });
    emit Signals->MarkupChanged();
}
