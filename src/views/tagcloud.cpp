// The tag cloud: its markup and the click that picks the active tag.

#include "views/tagcloud.h"

#include "model/document.h"
#include "model/tags.h"
#include "model/tasks.h"
#include "views/listviews.h"
#include "views/tagmarkup.h"
#include "views/viewsignals.h"

TTagCloud::TTagCloud(TTags* ATags, TTagsView* ATagsView, TTasks* ATasks)
    : Tags(ATags), TagsView(ATagsView), Tasks(ATasks), Signals(std::make_unique<TViewSignals>()) {}

TTagCloud::~TTagCloud() = default;

QString TTagCloud::GetCloudMarkup() const {
    return Tags ? ComposeTagCloud(Tags->GetItems(), Tags->GetActiveTag(), ShowCount) : QString();
}

void TTagCloud::RefreshCloud() {
    if (!Tags)
        return;
    Markup = GetCloudMarkup();
    emit Signals->MarkupChanged();
}

void TTagCloud::OnCloudAnchorClick(const QString& Anchor) {
    // A label reports the anchor's target decoded, that is the tag name as it stands.
    if (Tags)
        Tags->SetActiveTag(Anchor);
    RefreshCloud();
    if (TagsView)
        TagsView->SetActiveTag(Anchor);
    // No caller to hand a failure to: the document reports it.
    if (Tasks && Tasks->GetDocument())
        Tasks->GetDocument()->ReportError(Tasks->RefreshNodes());
    else if (Tasks)
        static_cast<void>(Tasks->RefreshNodes()); // no document to tell
}
