#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QString>

class TMarkupLabel;
class TTags;
class TTagsView;
class TTasks;

// The tag cloud's label: it draws the tags of a TTags and turns a click on a tag into the
// active tag, which the Tags list then shows.
class TTagCloud {
public:
    // Tags is what the cloud shows; the Tags list and the items are told about a click.
    // None of them is owned.
    TTagCloud(TTags* ATags, TTagsView* ATagsView, TTasks* ATasks);
    ~TTagCloud();
    TTagCloud(const TTagCloud&) = delete;
    TTagCloud& operator=(const TTagCloud&) = delete;

    TTags* GetTags() const { return Tags; }

    // Binding attaches the click handler; the label bound before is let go.
    void AssignCloudStaticText(TMarkupLabel* Value);
    TMarkupLabel* GetCloudStaticText() const;
    // Whether each tag's count follows it in brackets (handed in from the configuration).
    void SetShowCount(bool Value) { ShowCount = Value; }
    bool GetShowCount() const { return ShowCount; }
    // The cloud's markup: the tags with their sizes, the active one red.
    QString GetCloudMarkup() const;
    // Puts the cloud's markup into the label.
    void RefreshCloud();
    // A tag clicked in the cloud: it becomes the active tag, turns red, and every item is
    // announced as changed so the Tags list shows the items that carry it.
    void OnCloudAnchorClick(const QString& Anchor);

private:
    TTags* Tags;
    TTagsView* TagsView;
    TTasks* Tasks;
    bool ShowCount = false;
    QPointer<TMarkupLabel> stTagCloud;
    QMetaObject::Connection CloudClick;
};
