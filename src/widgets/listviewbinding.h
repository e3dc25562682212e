#pragma once

#include <QObject>
#include <QPointer>

class TMarkupTreeList;
class TOrvView;
class TOrvViewColumn;

// Shows a list view's rows in a markup tree list: the list shows the view's row model, its
// columns follow the view's column definitions (rebuilt whenever the view announces new
// ones) with the stretching column taking the width the others leave, a row's hint shows as
// the list's tooltip, a click on a row's anchor (its done box) goes to the view, and the list
// is not painted while the view suspends its updates. Neither the view nor the list is owned;
// the view must outlive the binding. Destroying the binding gives the list back its own rows.
class TListViewBinding : public QObject {
public:
    TListViewBinding(TOrvView* AView, TMarkupTreeList* AList);
    ~TListViewBinding() override;
    TListViewBinding(const TListViewBinding&) = delete;
    TListViewBinding& operator=(const TListViewBinding&) = delete;

    TOrvView* GetView() const { return View; }
    // The bound list; none once it is gone.
    TMarkupTreeList* GetList() const;

    // Rebuilds the list's columns from the view's definitions, then stretches. The selected
    // row stays selected.
    void RefreshColumns();
    // Every stretching column gets the list's width less the default widths of the others
    // (at least TMarkupTreeList::MinStretchWidth).
    void AutoStretchSelectedColumn();

protected:
    // Shows the hint of the row under the mouse as the list's tooltip, escaped so that the
    // user's text shows as typed.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // A column's width in the list: its default, widened to show its header and, for dates,
    // a date with its time.
    int WidthOf(const TOrvViewColumn& Column) const;

    TOrvView* View;
    QPointer<TMarkupTreeList> List;
};
