/*
 * Copies a view's markup into a markup label whenever the view announces a change; the tag cloud's
 * binding also sends the label's anchor clicks back to the cloud.
 */
#include "widgets/pagebindings.h"

#include "views/statsview.h"
#include "views/tagcloud.h"
#include "views/viewsignals.h"
#include "widgets/markuplabel.h"

TStatisticsBinding::TStatisticsBinding(TStatisticsView* AView, TMarkupLabel* ALabel)
    : View(AView), Label(ALabel) {
    connect(View->GetSignals(), &TViewSignals::MarkupChanged, this, [this] {
        // The label is guarded, so a refresh after it is gone is skipped.
        if (Label)
            Label->SetMarkup(View->GetMarkup());
    });
}

TMarkupLabel* TStatisticsBinding::GetLabel() const {
    return Label;
}

TTagCloudBinding::TTagCloudBinding(TTagCloud* ACloud, TMarkupLabel* ALabel)
    : Cloud(ACloud), Label(ALabel) {
    connect(Cloud->GetSignals(), &TViewSignals::MarkupChanged, this, [this] {
        if (Label)
            Label->SetMarkup(Cloud->GetMarkup());
    });
    // Without a label at construction, no click is ever connected.
    if (Label)
        connect(Label, &TMarkupLabel::anchorClicked, this,
                [this](const QString& Href) { Cloud->OnCloudAnchorClick(Href); });
}

TMarkupLabel* TTagCloudBinding::GetLabel() const {
    return Label;
}
