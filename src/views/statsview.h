#pragma once

#include <QString>
#include <functional>
#include <memory>

class TTasks;
class TViewSignals;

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

// The Statistics page: a summary of the open data file as markup, which a bound label shows.
class TStatisticsView {
public:
    // The page counts the items of Tasks (not owned).
    explicit TStatisticsView(const TTasks* ATasks);
    ~TStatisticsView();
    TStatisticsView(const TStatisticsView&) = delete;
    TStatisticsView& operator=(const TStatisticsView&) = delete;

    // Recounts the items, composes the page's markup and announces it (MarkupChanged).
    // Without items (no core, no document) the markup stays as it was.
    void Refresh();
    void ApplyLanguage() { Refresh(); }
    // The page's markup as last composed; empty before the first refresh.
    const QString& GetMarkup() const { return Markup; }
    TViewSignals* GetSignals() const { return Signals.get(); }

private:
    const TTasks* Tasks;
    QString Markup;
    std::unique_ptr<TViewSignals> Signals;
};
