#pragma once

#include <QPointer>
#include <QString>
#include <functional>

class TMarkupLabel;
class TTasks;

// The counts the Statistics page shows.
struct TStatisticsCounts {
    int Items = 0; // every item, the root and the Inbox included
    int Done = 0;  // items marked done
    int Tasks = 0;
    int Projects = 0;
    int Goals = 0;
    int Ideas = 0;
};

TStatisticsCounts CountStatistics(const TTasks& Tasks);

// The page's markup in the language of Lng (which gives the text of a key): the item count
// with the active and done counts, an empty line, then tasks, projects, goals and ideas on
// a line each. "Done" is shown with only its letters A-Z lowered.
QString ComposeStatistics(const TStatisticsCounts& Counts,
                          const std::function<QString(const QString&)>& Lng);

// The Statistics page: a summary of the open data file in one markup label.
class TStatisticsView {
public:
    void AssignControls(TMarkupLabel* HtmLab);
    TMarkupLabel* GetLabel() const;
    // Recounts the items and replaces the label's text.
    void Refresh();
    void ApplyLanguage() { Refresh(); }

private:
    QPointer<TMarkupLabel> labStats;
};
