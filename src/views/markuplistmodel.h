#pragma once

#include <QAbstractItemModel>
#include <QStringList>
#include <optional>
#include <vector>

// One row of a markup list: its cells, the owner's pointer and the hint. The model owns it;
// the pointer stays valid, whatever re-sorting happens, until the row is removed.
class TMarkupRow {
public:
    const QStringList& GetCells() const { return Cells; }
    QString GetCell(int Column) const { return Cells.value(Column); }
    void* GetData() const { return Data; }
    const QString& GetHint() const { return Hint; }
    // The row text that orders the list: the cells joined by ";".
    const QString& GetText() const { return Text; }

private:
    friend class TMarkupListModel;
    enum class TState : unsigned char { Pending, Visible, Removed };

    QStringList Cells;
    QString Text;
    void* Data = nullptr;
    QString Hint;
    quint64 Sequence = 0; // order of addition; breaks ties between equal texts
    int Position = -1;    // position among the shown rows, kept during updates only
    TState State = TState::Pending;
};

// A flat list of markup rows kept sorted by row text (the cells joined by ";") with the
// locale's case-sensitive comparison (TRegionalSettings::Collator(true)); rows with equal
// texts keep the order of their addition. A new or changed row finds its place by binary
// search.
//
// Between BeginUpdate and EndUpdate (they nest) sorting is suspended: added rows wait outside
// the model, changed rows stay where they are and removed rows are dropped at the end;
// EndUpdate brings everything in order with one layout change (or one reset when many rows
// went). The model stays consistent for views throughout.
class TMarkupListModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TMarkupListModel(QObject* Parent = nullptr);
    ~TMarkupListModel() override;

    TMarkupRow* AddRow(const QStringList& Cells, void* Data = nullptr,
                       const QString& Hint = QString());
    // Changes a row's cells and moves it to its new place.
    void SetCells(TMarkupRow* Row, const QStringList& Cells);
    void SetHint(TMarkupRow* Row, const QString& Hint);
    void SetRowData(TMarkupRow* Row, void* Data);
    // Deletes the row; the pointer is invalid afterwards.
    void RemoveRow(TMarkupRow* Row);
    void Clear();
    // The rows the list holds (rows added during an update included).
    int LiveRowCount() const { return LiveCount; }

    // The row shown at Index, or none (also for a row removed during an update).
    TMarkupRow* RowForIndex(const QModelIndex& Index) const;
    // The row at Position among the shown rows, or none.
    TMarkupRow* RowAt(int Position) const;
    QModelIndex IndexForRow(const TMarkupRow* Row, int Column = 0);

    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return UpdateCount > 0; }

    void SetHeaders(const QStringList& Headers);
    const QStringList& GetHeaders() const { return Headers; }

    // QAbstractItemModel
    QModelIndex index(int Row, int Column,
                      const QModelIndex& Parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& Child) const override;
    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation,
                        int Role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;

private:
    static void Compose(TMarkupRow& Row, const QStringList& Cells);
    static bool Less(const TMarkupRow* A, const TMarkupRow* B);
    // Where Row belongs among the shown rows [From, To), which are sorted.
    int InsertPosition(const TMarkupRow* Row, int From, int To) const;
    // Where a shown row stands: by binary search while sorted, by its recorded position
    // during an update (when rows only get appended).
    int PositionOf(const TMarkupRow* Row) const;
    void FlushPending();
    void SortAll();
    void DeleteAll();

    std::vector<TMarkupRow*> Rows;    // shown, sorted unless updating; owned
    std::vector<TMarkupRow*> Pending; // added during an update, not shown yet; owned
    QStringList Headers;
    quint64 NextSequence = 0;
    int LiveCount = 0;
    int RemovedCount = 0; // removed during an update, still shown
    int UpdateCount = 0;
    bool Unsorted = false;    // rows added or changed during an update
    bool DataChanged = false; // cells changed during an update
};
