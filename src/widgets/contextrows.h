#pragma once

#include "model/contexts.h"

#include <QHash>
#include <Qt>

// The settings dialog shows contexts as rows of report-view lists (QTreeWidgetItem, column
// 0). A context row carries the image-list index of its type's icon under this role; the
// dialog draws the icon from its image list.
inline constexpr int ContextRowImageIndexRole = Qt::UserRole + 1;

class QTreeWidgetItem;
using TListItem = QTreeWidgetItem;

// The settings dialog's rows of one context list: each context may have a row in the
// contexts list and one in the sub-contexts list. A renamed context shows its new name in
// its rows at once; a context that is freed leaves the index (its rows stay the dialog's).
class TContextRows : private TContextsListener {
public:
    explicit TContextRows(TContexts* AContexts);
    ~TContextRows() override;
    TContextRows(const TContextRows&) = delete;
    TContextRows& operator=(const TContextRows&) = delete;

    TListItem* GetListItemContext(const TOrvContext* Context) const;
    void SetListItemContext(const TOrvContext* Context, TListItem* Value);
    TListItem* GetListItemSubContext(const TOrvContext* Context) const;
    void SetListItemSubContext(const TOrvContext* Context, TListItem* Value);
    // Sets caption and image of each of Context's rows that is set.
    void UpdateListItems(const TOrvContext* Context);

    // The first context of the list whose contexts-list row is Row, or none.
    TOrvContext* GetContext(const TListItem* Row) const;
    // The first context of the list whose sub-contexts-list row is Row, or none.
    TOrvContext* GetContextBySub(const TListItem* Row) const;

private:
    struct TRows {
        TListItem* Context = nullptr;
        TListItem* SubContext = nullptr;
    };

    void ContextRenamed(TOrvContext* Context) override;
    void ContextRemoved(const TOrvContext* Context) override;
    void ContextsDestroyed() override;
    // Sets one of Context's rows (by Which).
    void SetRow(const TOrvContext* Context, TListItem* TRows::*Which, TListItem* Value);
    // The first context of the list whose rows (by Which) hold Row.
    TOrvContext* Find(const TListItem* Row, TListItem* TRows::*Which) const;

    TContexts* Contexts; // none once the list is gone
    QHash<const TOrvContext*, TRows> Rows;
};
