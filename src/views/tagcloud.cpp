// The tag cloud's label: binding, drawing and the click that picks the active tag.

#include "model/tags.h"

#include "core/core.h"
#include "model/tasks.h"
#include "views/listviews.h"
#include "widgets/markuplabel.h"

void TTags::AssignCloudStaticText(TMarkupLabel* Value) {
    QObject::disconnect(CloudClick);
    stTagCloud = Value;
    if (Value)
        CloudClick = QObject::connect(Value, &TMarkupLabel::anchorClicked, Value,
                                      [this](const QString& Href) { OnCloudAnchorClick(Href); });
}

TMarkupLabel* TTags::GetCloudStaticText() const {
    return stTagCloud;
}

void TTags::RefreshCloud() {
    if (stTagCloud)
        stTagCloud->SetMarkup(GetCloudMarkup());
}

void TTags::OnCloudAnchorClick(const QString& Anchor) {
    // The label reports the anchor's target decoded, that is the tag name as it stands.
    ActiveTag = Anchor;
    RefreshCloud();
    if (Core && Core->GetTagsView())
        Core->GetTagsView()->SetActiveTag(ActiveTag);
    if (Core && Core->GetTasks())
        Core->GetTasks()->RefreshNodes();
}
