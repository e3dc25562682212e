#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "model/task.h"
#include "views/displaysettings.h"
#include <functional>
#include <memory>
#include <vector>

class TMarkupListModel;
class TMarkupRow;
using TListRow = TMarkupRow;
class QObject;
class TDocument;
class TTask;
class TViewSignals;

// The kinds of column a list view can show; the ordinal is the position.
enum TOrvViewColumnType : unsigned char {
    ctDoneCheckBox,
    ctMain,
    ctAccomplishDate,
    ctNoteIcon,
    ctContext,
    ctSubItemsCount,
    ctScore
};

// One column of a list view: its kind, header, width and whether it takes the width left
// over by the others.
class TOrvViewColumn {
public:
    TOrvViewColumnType ColumnType = ctMain;
    QString Header;
    int DefaultWidth = 0;
    bool AutoStretch = false;

    // Sets the kind and with it the header (in the current language), width and stretch.
    void SetColumnType(TOrvViewColumnType Value);
};

// The base of the six flat lists (To do, Projects, Goals, Ideas, Done, Tags): a name, the
// typed columns and the rows, sorted, in a list model of its own that a list widget (the main
// window's, through a binding) may show. It follows the document: an item announced as
// changed gets, keeps or loses its row here by the list's rule, and the view keeps its own
// index from item to row. Without any widget it serves the command line and print-outs.
class TOrvView {
public:
    TOrvView(const QString& AName, TDocument* ADocument);
    virtual ~TOrvView();
    TOrvView(const TOrvView&) = delete;
    TOrvView& operator=(const TOrvView&) = delete;

    QString GetName() const { return Name; }
    // How the rows show items (icons); the owner's settings, kept by reference. Rows are
    // composed anew when the items are next announced.
    void SetDisplaySettings(const TDisplaySettings* Value) { Display = Value; }
    // Appends a column of the given kind and returns it (owned by the view).
    TOrvViewColumn* AddColumn(TOrvViewColumnType ColumnType);
    const std::vector<std::unique_ptr<TOrvViewColumn>>& GetColumns() const { return Columns; }
    // The rows in the list's order; a bound list widget shows them.
    TMarkupListModel* GetRows() const { return Rows.get(); }
    // Builds the columns of the list, then announces them (RefreshColumns).
    virtual void InitializeColumns() = 0;
    // The position of the first column of the kind, or -1.
    int ColumnOf(TOrvViewColumnType ColumnType) const;
    // Gives the rows the columns' headers and announces the columns (ColumnsChanged), so
    // that a bound list widget builds its columns again.
    void RefreshColumns();

    TDocument* GetDocument() const { return Document; }
    // What the view announces to the widgets that show it.
    TViewSignals* GetSignals() const { return Signals.get(); }

    // The item's row here, or none.
    TListRow* GetRow(const TTask* Task) const {
        const quint64 seq = Task->GetSeq();
        return seq < RowsBySeq.size() ? RowsBySeq[seq] : nullptr;
    }
    // The membership rule of the list under its current options.
    virtual bool Includes(const TTask& Task) const = 0;
    // An item was announced as changed: its row joins, follows or leaves the list.
    virtual void RefreshTask(TTask* Task);
    // What a click on a row's done box does with its item; set by whoever owns the edits.
    void SetDoneBoxHandler(std::function<void(TTask*)> Handler) {
        DoneBoxHandler = std::move(Handler);
    }
    // A click on an anchor of a row: every anchor of a list row is its done box.
    virtual void OnAnchorClick(TListRow* Node, const QString& Anchor);
    // A click on the done box of the row: the handler edits the item.
    void ClickDoneBox(TListRow* Node);
    // The item a row of this list shows, or none.
    TTask* GetTask(const TListRow* Row) const;
    // The hint of a row: its item's name with the path above it. It is made when shown, so
    // it follows every rename above the item at once.
    QString GetHint(const TListRow* Row) const;
    // The membership refresh: removes the row of an item that does not belong, adds a row
    // for one that does and has none, and refills the row of every member.
    void RefreshMembership(TTask* Task, bool Belongs);
    // Removes the item's row, if any.
    void DeleteRow(TTask* Task);
    // The cells of the item's row, one per column in order.
    QStringList ComposeRow(const TTask& Task) const;
    // Removes every row.
    void Clear();

    // A dormant view keeps no rows (its rows are removed now); a program that shows one list
    // only, like the command-line tools, spares the work of the others. Waking a view up
    // needs every item announced (TTasks::RefreshNodes) to fill it again.
    void SetDormant(bool Value);
    bool IsDormant() const { return Dormant; }
    // Whether items should keep rows here: the view is not dormant.
    bool WantsRows() const;

    // Suspends (true) and resumes (false) sorting of the rows; nests. The outermost
    // suspension is announced (UpdatingChanged), so that a bound list is not painted meanwhile.
    void SetUpdating(bool Suspend);
    bool IsUpdating() const { return Suspensions > 0; }

protected:
    void ClearColumns() { Columns.clear(); }
    // Announces every item, so that every list follows a changed option; a failure goes to
    // the user through the document.
    void RefreshAllItems();

    TDocument* Document;
    const TDisplaySettings* Display;

private:
    void ForgetRows() {
        RowsBySeq.clear();
        TasksByRow.clear();
    }
    void SetRow(const TTask* Task, TListRow* Row);

    QString Name;
    std::unique_ptr<TMarkupListModel> Rows;
    std::unique_ptr<TViewSignals> Signals;
    std::vector<std::unique_ptr<TOrvViewColumn>> Columns;
    std::vector<TListRow*> RowsBySeq;          // by the item's number in the list
    QHash<const TListRow*, TTask*> TasksByRow; // a removed row's address may come again

    std::function<void(TTask*)> DoneBoxHandler;
    std::unique_ptr<QObject> DocumentLinks; // context of the document's connections
    bool Dormant = false;
    int Suspensions = 0; // updates begun on the rows and not yet ended
};
