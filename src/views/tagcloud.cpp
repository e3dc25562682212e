// The tag cloud's label: binding, drawing and the click that picks the active tag.

#include "views/tagcloud.h"

#include "model/tags.h"
#include "model/tasks.h"
#include "views/listviews.h"
#include "widgets/markuplabel.h"

TTagCloud::TTagCloud(TTags* ATags, TTagsView* ATagsView, TTasks* ATasks)
    : Tags(ATags), TagsView(ATagsView), Tasks(ATasks) {}

TTagCloud::~TTagCloud() {
    QObject::disconnect(CloudClick);
}

void TTagCloud::AssignCloudStaticText(TMarkupLabel* Value) {
    QObject::disconnect(CloudClick);
    stTagCloud = Value;
    if (Value)
        CloudClick = QObject::connect(Value, &TMarkupLabel::anchorClicked, Value,
                                      [this](const QString& Href) { OnCloudAnchorClick(Href); });
}

TMarkupLabel* TTagCloud::GetCloudStaticText() const {
    return stTagCloud;
}

void TTagCloud::RefreshCloud() {
    if (stTagCloud && Tags)
        stTagCloud->SetMarkup(Tags->GetCloudMarkup());
}

void TTagCloud::OnCloudAnchorClick(const QString& Anchor) {
    // The label reports the anchor's target decoded, that is the tag name as it stands.
    if (Tags)
        Tags->SetActiveTag(Anchor);
    RefreshCloud();
    if (TagsView)
        TagsView->SetActiveTag(Anchor);
    if (Tasks)
        Tasks->RefreshNodes();
}
