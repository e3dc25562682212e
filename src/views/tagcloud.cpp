// The tag cloud: its markup and the click that picks the active tag.

#include "views/tagcloud.h"

#include "model/tags.h"
#include "model/tasks.h"
#include "views/listviews.h"
#include "views/viewsignals.h"

TTagCloud::TTagCloud(TTags* ATags, TTagsView* ATagsView, TTasks* ATasks)
    : Tags(ATags), TagsView(ATagsView), Tasks(ATasks), Signals(std::make_unique<TViewSignals>()) {}

TTagCloud::~TTagCloud() = default;

void TTagCloud::RefreshCloud() {
    if (!Tags)
        return;
    Markup = Tags->GetCloudMarkup();
    emit Signals->MarkupChanged();
}

void TTagCloud::OnCloudAnchorClick(const QString& Anchor) {
    // A label reports the anchor's target decoded, that is the tag name as it stands.
    if (Tags)
        Tags->SetActiveTag(Anchor);
    RefreshCloud();
    if (TagsView)
        TagsView->SetActiveTag(Anchor);
    if (Tasks)
        Tasks->RefreshNodes();
}
