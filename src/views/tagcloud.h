#pragma once

#include <QString>
#include <memory>

class TTags;
class TTagsView;
class TTasks;
class TViewSignals;

// The tag cloud: it composes the markup of the tags of a TTags, which a bound label shows,
// and turns a click on a tag into the active tag, which the Tags list then shows.
class TTagCloud {
public:
    // Tags is what the cloud shows; the Tags list and the items are told about a click.
    // None of them is owned.
    TTagCloud(TTags* ATags, TTagsView* ATagsView, TTasks* ATasks);
    ~TTagCloud();
    TTagCloud(const TTagCloud&) = delete;
    TTagCloud& operator=(const TTagCloud&) = delete;

    TTags* GetTags() const { return Tags; }

    // Whether each tag's count follows it in brackets (handed in from the configuration).
    void SetShowCount(bool Value) { ShowCount = Value; }
    bool GetShowCount() const { return ShowCount; }
    // The cloud's markup: the tags with their sizes, the active one red.
    QString GetCloudMarkup() const;
    // Composes the cloud's markup and announces it (MarkupChanged).
    void RefreshCloud();
    // The cloud's markup as last composed; empty before the first refresh.
    const QString& GetMarkup() const { return Markup; }
    TViewSignals* GetSignals() const { return Signals.get(); }
    // A tag clicked in the cloud: it becomes the active tag, turns red, and every item is
    // announced as changed so the Tags list shows the items that carry it.
    void OnCloudAnchorClick(const QString& Anchor);

private:
    TTags* Tags;
    TTagsView* TagsView;
    TTasks* Tasks;
    bool ShowCount = false;
    QString Markup;
    std::unique_ptr<TViewSignals> Signals;
};
