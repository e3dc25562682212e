#pragma once

#include <QObject>
#include <QPointer>

class TMarkupLabel;
class TStatisticsView;
class TTagCloud;

// Shows the Statistics page in a markup label: each refresh of the view puts its markup into
// the label. Neither the view nor the label is owned; the view must outlive the binding.
class TStatisticsBinding : public QObject {
public:
    TStatisticsBinding(TStatisticsView* AView, TMarkupLabel* ALabel);

    TStatisticsView* GetView() const { return View; }
    // The bound label; none once it is gone.
    TMarkupLabel* GetLabel() const;

private:
    TStatisticsView* View;
    QPointer<TMarkupLabel> Label;
};

// Shows the tag cloud in a markup label: each refresh of the cloud puts its markup into the
// label, and a click on a tag's anchor goes to the cloud (TTagCloud::OnCloudAnchorClick).
// Neither the cloud nor the label is owned; the cloud must outlive the binding.
class TTagCloudBinding : public QObject {
public:
    TTagCloudBinding(TTagCloud* ACloud, TMarkupLabel* ALabel);

    TTagCloud* GetCloud() const { return Cloud; }
    // The bound label; none once it is gone.
    TMarkupLabel* GetLabel() const;

private:
    TTagCloud* Cloud;
    QPointer<TMarkupLabel> Label;
};
