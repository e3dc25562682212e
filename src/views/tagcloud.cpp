// The tag cloud's label: binding, drawing and the click that picks the active tag.

#include "views/tagcloud.h"

#include "model/document.h"
#include "model/tags.h"
#include "model/tasks.h"
#include "views/listviews.h"
#include "views/tagmarkup.h"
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

QString TTagCloud::GetCloudMarkup() const {
    return Tags ? ComposeTagCloud(Tags->GetItems(), Tags->GetActiveTag(), ShowCount) : QString();
}

void TTagCloud::RefreshCloud() {
    if (stTagCloud && Tags)
        stTagCloud->SetMarkup(GetCloudMarkup());
}

void TTagCloud::OnCloudAnchorClick(const QString& Anchor) {
    // The label reports the anchor's target decoded, that is the tag name as it stands.
    if (Tags)
        Tags->SetActiveTag(Anchor);
    RefreshCloud();
    if (TagsView)
        TagsView->SetActiveTag(Anchor);
    // No caller to hand a failure to: the document reports it.
    if (Tasks && Tasks->GetDocument())
        Tasks->GetDocument()->ReportError(Tasks->RefreshNodes());
    else if (Tasks)
        Tasks->RefreshNodes();
}
