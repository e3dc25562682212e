/*
 * Tests for TMarkupListModel and the TMarkupTreeList widget built on it. The model tests cover
 * several areas: sorting by the regional collator over each row's text, which is its cells joined
 * with ";"; equal texts keeping their addition order; SetCells moving a single row; and
 * BeginUpdate/EndUpdate batching, where added and removed rows wait until the outermost EndUpdate
 * and then arrive as a few batched signals. Each model test that uses TCheckedModel has
 * QAbstractItemModelTester check every signal. The last two tests drive the widget: selection
 * across a bulk removal, and column widths with a stretch column.
 */
#include "testmain.h"

#include "platform/regionalsettings.h"
#include "views/markuplistmodel.h"
#include "widgets/markuptreelist.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// The collator the tests expect the model to sort by, so order checks here agree with the model's
// own comparisons.
const QCollator& collator() {
    return TRegionalSettings::Collator(true);
}

// Accepts equal texts as in order, since the model keeps duplicate texts as separate rows.
bool inOrder(const QString& A, const QString& B) {
    return collator().compare(A, B) <= 0;
}

// The main cells of Model's shown rows, top to bottom.
QStringList shownTexts(const TMarkupListModel& Model) {
    QStringList texts;
    for (int k = 0; k < Model.rowCount(); ++k)
        texts << Model.index(k, 0).data().toString();
    return texts;
}

// A model with a tester that checks every signal it sends.
struct TCheckedModel {
    TMarkupListModel Model;
    // Declared after Model, so the tester is built after the model and destroyed before it. With
    // QtTest reporting, any inconsistent signal fails the running test.
    QAbstractItemModelTester Tester{&Model, QAbstractItemModelTester::FailureReportingMode::QtTest};

    // Text becomes the row's only cell. Data is an opaque pointer kept on the row, null by
    // default.
    TMarkupRow* Add(const QString& Text, void* Data = nullptr) {
        return Model.AddRow({Text}, Data);
    }
};

} // namespace

// Each slot ending in _data supplies named rows that its same-named test reads with QFETCH.
class TestMarkupListModel : public QObject {
    Q_OBJECT
private slots:
    void sortsByLocale_data();
    void sortsByLocale();
    void orderAgreesWithCollator();
    void caseSensitiveAndIndependentOfAdditionOrder();
    void rowTextJoinsCells();
    void equalTextsKeepAdditionOrder();
    void setCellsMoves_data();
    void setCellsMoves();
    void handlesStableAfterResort();
    void removeRow();
    void bulkAddSortsOnceAtEnd();
    void bulkChangesWithFewRemovals();
    void bulkChangesWithManyRemovals();
    void removedDuringUpdate();
    void indexOfPendingRowShowsIt();
    void nestedUpdates();
    void clear();
    void headers();
    void roles();
    void largeBulkLoad();
    void listKeepsSelectionAcrossReset();
    void listColumns();
};

// Each row gives the texts in addition order and the order the model must show them in.
void TestMarkupListModel::sortsByLocale_data() {
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("czech letters")
        << QStringList{"hora",      "chata",     "cesta", "\u010Daj",  "d\u016Fm", "zima",
                       "\u017Eena", "\u0159eka", "rak",   "\u0161aty", "s\u016Fl", "Adam"}
        << QStringList{"Adam", "cesta",     "\u010Daj", "d\u016Fm",  "hora", "chata",
                       "rak",  "\u0159eka", "s\u016Fl", "\u0161aty", "zima", "\u017Eena"};
    QTest::newRow("accents are secondary") << QStringList{"\u010C\u00E1p", "\u010Daj", "cop"}
                                           << QStringList{"cop", "\u010Daj", "\u010C\u00E1p"};
    // The cell before ";" decides first. Both "0010" texts come before "0020", and only then do
    // the letters order "Apple" before "Zebra".
    QTest::newRow("score text leads") << QStringList{"0020;Apple", "0010;Zebra", "0010;Apple"}
                                      << QStringList{"0010;Apple", "0010;Zebra", "0020;Apple"};
    // Digit runs compare character by character, not as numbers, so "10" < "100" < "9".
    QTest::newRow("digits as text")
        << QStringList{"9", "10", "100"} << QStringList{"10", "100", "9"};
    // "00100" comes before "0099" because their third characters are '1' and '9'. Length and
    // numeric value play no part.
    QTest::newRow("scores of other lengths")
        << QStringList{"0100;c", "0099;b", "00100;a"} << QStringList{"00100;a", "0099;b", "0100;c"};
    // The empty text sorts above every other text.
    QTest::newRow("empty first") << QStringList{"b", "", "a"} << QStringList{"", "a", "b"};
}

void TestMarkupListModel::sortsByLocale() {
    QFETCH(QStringList, added);
    QFETCH(QStringList, sorted);
    TCheckedModel m;
    for (const QString& text : added)
        m.Add(text);
    QCOMPARE(shownTexts(m.Model), sorted);
    // Outside an update, nothing is pending, so the live count equals the shown count.
    QCOMPARE(m.Model.LiveRowCount(), int(sorted.size()));
}

void TestMarkupListModel::orderAgreesWithCollator() {
    // Texts led by digit runs, some equal, some of other lengths: whatever decides a
    // comparison, neighbours are in the collator's order.
    TCheckedModel m;
    // A fixed linear congruential generator, so the 400 texts are the same each run. With seed 7
    // the first step gives 3429651764, and 3429651764 >> 8 = 13397077; 13397077 % 4 = 1, so the
    // first text gets two digits.
    quint32 seed = 7;
    const auto next = [&seed](quint32 Bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % Bound;
    };
    const QString letters = QStringLiteral("aAbB\u010D\u010Cz");
    // Each text has one to four digits, then ";" one time in three and "x" otherwise, then zero to
    // three letters mixing case and accents.
    for (int i = 0; i < 400; ++i) {
        QString text;
        for (quint32 k = 0, n = 1 + next(4); k < n; ++k)
            text += QChar(u'0' + char16_t(next(10)));
        text += next(3) == 0 ? QStringLiteral(";") : QStringLiteral("x");
        for (quint32 k = 0, n = next(4); k < n; ++k)
            text += letters[qsizetype(next(quint32(letters.size())))];
        m.Add(text);
    }
    const QStringList shown = shownTexts(m.Model);
    const QCollator& collator = TRegionalSettings::Collator(true);
    // Checking only neighbours is enough, because a collator order is transitive.
    for (qsizetype k = 1; k < shown.size(); ++k)
        QVERIFY2(collator.compare(shown[k - 1], shown[k]) <= 0,
                 qPrintable(shown[k - 1] + QStringLiteral(" / ") + shown[k]));
}

void TestMarkupListModel::caseSensitiveAndIndependentOfAdditionOrder() {
    const QStringList first = {"ABC", "abc", "Abc", "aBc"};
    const QStringList second = {"aBc", "Abc", "abc", "ABC"};
    TCheckedModel a, b;
    for (const QString& text : first)
        a.Add(text);
    for (const QString& text : second)
        b.Add(text);
    // Letter case decides (lower case first in Czech), not the order of addition.
    QCOMPARE(shownTexts(a.Model), (QStringList{"abc", "aBc", "Abc", "ABC"}));
    // Comparing against the first model rather than a literal shows that addition order has no
    // effect.
    QCOMPARE(shownTexts(b.Model), shownTexts(a.Model));
}

void TestMarkupListModel::rowTextJoinsCells() {
    TCheckedModel m;
    // Three headers give three columns, which makes index(0, 2) valid.
    m.Model.SetHeaders({"", "", "Item"});
    // By the cells joined with ";": the first cell decides before the later ones.
    TMarkupRow* late = m.Model.AddRow({"0020", "x", "Apple"});
    TMarkupRow* early = m.Model.AddRow({"0010", "x", "Zebra"});
    QCOMPARE(late->GetText(), QStringLiteral("0020;x;Apple"));
    QCOMPARE(m.Model.RowAt(0), early);
    QCOMPARE(m.Model.RowAt(1), late);
    QCOMPARE(m.Model.index(0, 2).data().toString(), QStringLiteral("Zebra"));
}

void TestMarkupListModel::equalTextsKeepAdditionOrder() {
    TCheckedModel m;
    // The distinct data pointers make the two "same" rows distinguishable only by identity.
    int one = 1, two = 2, three = 3;
    TMarkupRow* a = m.Add("same", &one);
    TMarkupRow* b = m.Add("same", &two);
    m.Add("other", &three);
    // "other" sorts above "same", so the equal pair sits at rows 1 and 2, with the first added
    // above.
    QCOMPARE(m.Model.RowAt(1), a);
    QCOMPARE(m.Model.RowAt(2), b);
    // Leaving and coming back restores the place given by the addition order.
    m.Model.SetCells(a, {"zzz"});
    // "zzz" sorts after "same", so row a moves to the bottom.
    QCOMPARE(m.Model.RowAt(2), a);
    m.Model.SetCells(a, {"same"});
    QCOMPARE(m.Model.RowAt(1), a);
    QCOMPARE(m.Model.RowAt(2), b);
}

// The moves column is the expected number of rowsMoved signals. It is 0 whenever the new text
// keeps the row at its old index.
void TestMarkupListModel::setCellsMoves_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("sorted");
    QTest::addColumn<int>("moves");
    const QStringList five = {"b", "d", "f", "h", "j"};
    QTest::newRow("to the top") << five << "h"
                                << "a" << QStringList{"a", "b", "d", "f", "j"} << 1;
    QTest::newRow("to the bottom") << five << "b"
                                   << "k" << QStringList{"d", "f", "h", "j", "k"} << 1;
    QTest::newRow("one up") << five << "f"
                            << "c" << QStringList{"b", "c", "d", "h", "j"} << 1;
    QTest::newRow("one down") << five << "f"
                              << "i" << QStringList{"b", "d", "h", "i", "j"} << 1;
    // "f" at index 2 becomes "e", still between "d" and "h", so the index holds and nothing moves.
    QTest::newRow("stays") << five << "f"
                           << "e" << QStringList{"b", "d", "e", "h", "j"} << 0;
    // "b" becomes "a" and is still first, so there is no move even though the text changed.
    QTest::newRow("first stays") << five << "b"
                                 << "a" << QStringList{"a", "d", "f", "h", "j"} << 0;
    QTest::newRow("last stays") << five << "j"
                                << "z" << QStringList{"b", "d", "f", "h", "z"} << 0;
    QTest::newRow("single row") << QStringList{"m"} << "m"
                                << "a" << QStringList{"a"} << 0;
}

void TestMarkupListModel::setCellsMoves() {
    QFETCH(QStringList, rows);
    QFETCH(QString, changed);
    QFETCH(QString, to);
    QFETCH(QStringList, sorted);
    QFETCH(int, moves);
    TCheckedModel m;
    TMarkupRow* target = nullptr;
    for (const QString& text : rows) {
        TMarkupRow* row = m.Add(text);
        if (text == changed)
            target = row;
    }
    // Spies are attached after the rows are added, so only SetCells's signals are counted.
    QSignalSpy moved(&m.Model, &QAbstractItemModel::rowsMoved);
    QSignalSpy changedSpy(&m.Model, &QAbstractItemModel::dataChanged);
    // A persistent index must follow the row through a move and show its new text.
    const QPersistentModelIndex followed = m.Model.IndexForRow(target);
    m.Model.SetCells(target, {to});
    QCOMPARE(shownTexts(m.Model), sorted);
    QCOMPARE(moved.count(), moves);
    // dataChanged fires once whether or not the row moves.
    QCOMPARE(changedSpy.count(), 1);
    QCOMPARE(m.Model.RowForIndex(followed), target);
    QCOMPARE(followed.data().toString(), to);
    // The expected index is where the new text sits in the sorted list, e.g. 0 for "to the top".
    QCOMPARE(m.Model.IndexForRow(target).row(), int(sorted.indexOf(to)));
}

void TestMarkupListModel::handlesStableAfterResort() {
    TCheckedModel m;
    int data[5] = {0, 1, 2, 3, 4};
    TMarkupRow* rows[5];
    const QStringList names = {"alpha", "beta", "gamma", "delta", "epsilon"};
    for (int i = 0; i < 5; ++i)
        rows[i] = m.Add(names[i], &data[i]);
    QRandomGenerator random(7);
    // 200 rewrites, each putting a random number from 0 to 99 into one of five rows, force many
    // re-sorts.
    for (int round = 0; round < 200; ++round) {
        const int which = random.bounded(5);
        m.Model.SetCells(rows[which], {QString::number(random.bounded(100))});
    }
    // After the re-sorts, each handle, its index, the row at that index and its data pointer must
    // still agree.
    for (int i = 0; i < 5; ++i) {
        const QModelIndex index = m.Model.IndexForRow(rows[i]);
        QVERIFY(index.isValid());
        QCOMPARE(m.Model.RowForIndex(index), rows[i]);
        QCOMPARE(m.Model.RowAt(index.row()), rows[i]);
        QCOMPARE(rows[i]->GetData(), static_cast<void*>(&data[i]));
    }
    // A pair passes in numeric order or in QString order. "10" above "9" is the text order the
    // collator gives digits, and it fails the numeric check but passes the string one.
    for (int k = 1; k < 5; ++k)
        QVERIFY(m.Model.RowAt(k - 1)->GetText().toInt() <= m.Model.RowAt(k)->GetText().toInt() ||
                m.Model.RowAt(k - 1)->GetText() < m.Model.RowAt(k)->GetText());
}

void TestMarkupListModel::removeRow() {
    TCheckedModel m;
    TMarkupRow* a = m.Add("a");
    TMarkupRow* b = m.Add("b");
    TMarkupRow* c = m.Add("c");
    // c starts at index 2; removing b above it must shift this persistent index to 1.
    const QPersistentModelIndex cIndex = m.Model.IndexForRow(c);
    m.Model.RemoveRow(b);
    QCOMPARE(shownTexts(m.Model), (QStringList{"a", "c"}));
    QCOMPARE(m.Model.LiveRowCount(), 2);
    QCOMPARE(m.Model.IndexForRow(c).row(), 1);
    QCOMPARE(cIndex.row(), 1);
    m.Model.RemoveRow(a);
    // A null row is expected to be ignored, so the count stays 1 below.
    m.Model.RemoveRow(nullptr);
    QCOMPARE(m.Model.IndexForRow(c).row(), 0);
    QCOMPARE(m.Model.LiveRowCount(), 1);
}

void TestMarkupListModel::bulkAddSortsOnceAtEnd() {
    TCheckedModel m;
    m.Add("m");
    QSignalSpy inserted(&m.Model, &QAbstractItemModel::rowsInserted);
    QSignalSpy layout(&m.Model, &QAbstractItemModel::layoutChanged);
    QSignalSpy reset(&m.Model, &QAbstractItemModel::modelReset);
    m.Model.BeginUpdate();
    QVERIFY(m.Model.IsUpdating());
    for (const QString& text : QStringList{"z", "b", "x", "a", "n"})
        m.Add(text);
    // Added rows wait until the update ends; the model stays as views saw it.
    QCOMPARE(m.Model.rowCount(), 1);
    QCOMPARE(m.Model.LiveRowCount(), 6);
    QCOMPARE(inserted.count(), 0);
    m.Model.EndUpdate();
    QVERIFY(!m.Model.IsUpdating());
    QCOMPARE(shownTexts(m.Model), (QStringList{"a", "b", "m", "n", "x", "z"}));
    // The five waiting rows arrive in a single rowsInserted, and a single layoutChanged puts them
    // in order, with no reset.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(layout.count(), 1);
    QCOMPARE(reset.count(), 0);
    // Nothing to do: no signal.
    m.Model.BeginUpdate();
    m.Model.EndUpdate();
    QCOMPARE(layout.count(), 1);
}

void TestMarkupListModel::bulkChangesWithFewRemovals() {
    TCheckedModel m;
    std::vector<TMarkupRow*> rows;
    for (int i = 0; i < 100; ++i)
        rows.push_back(m.Add(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))));
    const QPersistentModelIndex kept = m.Model.IndexForRow(rows[50]);
    QSignalSpy removed(&m.Model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy layout(&m.Model, &QAbstractItemModel::layoutChanged);
    QSignalSpy reset(&m.Model, &QAbstractItemModel::modelReset);
    m.Model.BeginUpdate();
    // Rows 10 and 11 are adjacent and 70 stands alone, which makes the two runs the removal count
    // expects.
    m.Model.RemoveRow(rows[10]);
    m.Model.RemoveRow(rows[11]);
    m.Model.RemoveRow(rows[70]);
    QCOMPARE(m.Model.LiveRowCount(), 97);
    QCOMPARE(m.Model.rowCount(), 100); // still shown until the update ends
    // "999" sends rows[50] to the bottom. "000a" puts rows[99] right after "000" at index 1.
    // Counting the three removals and one addition gives 100 - 3 + 1 = 98 rows.
    m.Model.SetCells(rows[50], {"999"});
    m.Model.SetCells(rows[99], {"000a"});
    m.Add("055a");
    m.Model.EndUpdate();
    QCOMPARE(reset.count(), 0);
    QCOMPARE(removed.count(), 2); // two runs: 10-11 and 70
    QCOMPARE(layout.count(), 1);
    QCOMPARE(m.Model.rowCount(), 98);
    QCOMPARE(m.Model.LiveRowCount(), 98);
    QCOMPARE(m.Model.RowAt(0)->GetText(), QStringLiteral("000"));
    QCOMPARE(m.Model.RowAt(1), rows[99]);
    QCOMPARE(m.Model.RowAt(97), rows[50]);
    // kept followed rows[50] from index 50 to the last index, 97.
    QCOMPARE(kept.row(), 97);
    QCOMPARE(m.Model.RowForIndex(kept), rows[50]);
    const QStringList texts = shownTexts(m.Model);
    QVERIFY(texts.contains("055a"));
    QVERIFY(!texts.contains("010") && !texts.contains("011") && !texts.contains("070"));
    for (int k = 1; k < texts.size(); ++k)
        QVERIFY(inOrder(texts[k - 1], texts[k]));
}

void TestMarkupListModel::bulkChangesWithManyRemovals() {
    TCheckedModel m;
    std::vector<TMarkupRow*> rows;
    for (int i = 0; i < 200; ++i)
        rows.push_back(m.Add(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))));
    QSignalSpy reset(&m.Model, &QAbstractItemModel::modelReset);
    m.Model.BeginUpdate();
    // Removing every even row, half the list, is expected to yield one modelReset instead of
    // removal runs.
    for (int i = 0; i < 200; i += 2)
        m.Model.RemoveRow(rows[size_t(i)]);
    m.Model.SetCells(rows[199], {"000"});
    m.Model.EndUpdate();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(m.Model.rowCount(), 100);
    QCOMPARE(m.Model.RowAt(0), rows[199]);
    QCOMPARE(m.Model.RowAt(1)->GetText(), QStringLiteral("001"));
    // What remains is "000" (rows[199]), then "001", "003", and so on, so rows[3] lands at index
    // 2.
    QCOMPARE(m.Model.IndexForRow(rows[3]).row(), 2);
}

void TestMarkupListModel::removedDuringUpdate() {
    TCheckedModel m;
    TMarkupRow* a = m.Add("a");
    m.Add("b");
    m.Model.BeginUpdate();
    // The index is taken before the removal and refers to the slot still shown at row 0.
    const QModelIndex aIndex = m.Model.index(0, 0);
    m.Model.RemoveRow(a);
    // Still shown, but no longer a row of the list.
    QCOMPARE(m.Model.rowCount(), 2);
    QCOMPARE(m.Model.RowForIndex(aIndex), nullptr);
    // The removed row's slot is still counted in rowCount, but RowAt gives null for it.
    QCOMPARE(m.Model.RowAt(0), nullptr);
    QVERIFY(!m.Model.IndexForRow(a).isValid());
    m.Model.RemoveRow(a); // twice is harmless
    // A row added and removed in the same update is never shown.
    TMarkupRow* c = m.Add("c");
    m.Model.RemoveRow(c);
    // The spy starts after c was added and removed, so it sees only what EndUpdate sends.
    QSignalSpy inserted(&m.Model, &QAbstractItemModel::rowsInserted);
    m.Model.EndUpdate();
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(shownTexts(m.Model), QStringList{"b"});
    QCOMPARE(m.Model.LiveRowCount(), 1);
}

void TestMarkupListModel::indexOfPendingRowShowsIt() {
    TCheckedModel m;
    m.Add("b");
    m.Model.BeginUpdate();
    TMarkupRow* a = m.Add("a");
    // "a" would sort above "b", but during the update IndexForRow places the pending row after the
    // shown ones.
    const QModelIndex index = m.Model.IndexForRow(a);
    QVERIFY(index.isValid());
    QCOMPARE(index.row(), 1); // shown at the end until the update ends
    QCOMPARE(m.Model.rowCount(), 2);
    m.Model.EndUpdate();
    // Once the update ends, the row takes its sorted place at the top.
    QCOMPARE(m.Model.IndexForRow(a).row(), 0);
}

// Updates nest by count, and only the outermost EndUpdate shows the waiting rows.
void TestMarkupListModel::nestedUpdates() {
    TCheckedModel m;
    m.Model.BeginUpdate();
    m.Model.BeginUpdate();
    m.Add("x");
    m.Model.EndUpdate();
    QVERIFY(m.Model.IsUpdating());
    QCOMPARE(m.Model.rowCount(), 0);
    m.Model.EndUpdate();
    QCOMPARE(m.Model.rowCount(), 1);
    m.Model.EndUpdate(); // unbalanced end: ignored
    QVERIFY(!m.Model.IsUpdating());
}

void TestMarkupListModel::clear() {
    TCheckedModel m;
    m.Add("a");
    m.Model.BeginUpdate();
    m.Add("b");
    // Clear drops the shown row and the one still waiting in the update.
    m.Model.Clear();
    QCOMPARE(m.Model.LiveRowCount(), 0);
    m.Model.EndUpdate();
    QCOMPARE(m.Model.rowCount(), 0);
    // Outside an update the new row is shown at once, at index 0 of the emptied model.
    TMarkupRow* c = m.Add("c");
    QCOMPARE(m.Model.IndexForRow(c).row(), 0);
}

void TestMarkupListModel::headers() {
    TCheckedModel m;
    m.Add("x");
    // Without headers the model still reports one column.
    QCOMPARE(m.Model.columnCount(), 1);
    m.Model.SetHeaders({"", "", "Item", "Due date"});
    QCOMPARE(m.Model.columnCount(), 4);
    QCOMPARE(m.Model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Item"));
    // Vertical headers carry no data.
    QVERIFY(!m.Model.headerData(0, Qt::Vertical).isValid());
    m.Model.SetHeaders({"", "Polo\u017Eka"});
    QCOMPARE(m.Model.columnCount(), 2);
    QCOMPARE(m.Model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Polo\u017Eka"));
    // An empty header list falls back to one column.
    m.Model.SetHeaders({});
    QCOMPARE(m.Model.columnCount(), 1);
}

void TestMarkupListModel::roles() {
    TCheckedModel m;
    m.Model.SetHeaders({"", "Item", "Notes"});
    // The third argument is a plain-text hint. The display role returns the raw markup, while the
    // accessible-text and tooltip roles return the hint.
    TMarkupRow* row = m.Model.AddRow({"0010", "<b>Call</b>&nbsp;Bob"}, nullptr, "Call Bob");
    const QModelIndex main = m.Model.IndexForRow(row, 1);
    QCOMPARE(main.data().toString(), QStringLiteral("<b>Call</b>&nbsp;Bob"));
    QCOMPARE(main.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Call Bob"));
    QCOMPARE(main.data(Qt::ToolTipRole).toString(), QStringLiteral("Call Bob"));
    // Column 2 exists because there are three headers, but the row has only two cells, so it shows
    // an empty string.
    QCOMPARE(m.Model.IndexForRow(row, 2).data().toString(), QString()); // no such cell
    // Column 3 is past the header count, so there is no index.
    QVERIFY(!m.Model.IndexForRow(row, 3).isValid());
    m.Model.SetHint(row, QString());
    // An empty hint clears the tooltip instead of showing an empty one.
    QVERIFY(!main.data(Qt::ToolTipRole).isValid());
    // Cells are selectable but not editable.
    QVERIFY(!(m.Model.flags(main) & Qt::ItemIsEditable));
    QVERIFY(m.Model.flags(main) & Qt::ItemIsSelectable);
    int value = 5;
    m.Model.SetRowData(row, &value);
    QCOMPARE(row->GetData(), static_cast<void*>(&value));
    QCOMPARE(row->GetCell(1), QStringLiteral("<b>Call</b>&nbsp;Bob"));
}

void TestMarkupListModel::largeBulkLoad() {
    // A large list filled in one update: the order comes out right and stays consistent.
    TMarkupListModel model;
    QRandomGenerator random(42);
    const int count = 100000;
    model.BeginUpdate();
    std::vector<TMarkupRow*> rows;
    rows.reserve(count);
    // Each row has a random number text as its first cell and a markup cell behind it. Being added
    // inside one update, all 100000 are sorted together at EndUpdate.
    for (int i = 0; i < count; ++i)
        rows.push_back(model.AddRow({QString::number(random.bounded(1000)),
                                     QStringLiteral("<img src=\"idx:0\" align=\"middle\"> Item %1")
                                         .arg(random.bounded(1000000))}));
    model.EndUpdate();
    QCOMPARE(model.rowCount(), count);
    for (int k = 1; k < count; ++k)
        QVERIFY(inOrder(model.RowAt(k - 1)->GetText(), model.RowAt(k)->GetText()));
    // Spot checks every 997th handle, about a hundred of them, that its index maps back to the
    // same row.
    for (int i = 0; i < count; i += 997)
        QCOMPARE(model.RowAt(model.IndexForRow(rows[size_t(i)]).row()), rows[size_t(i)]);
}

void TestMarkupListModel::listKeepsSelectionAcrossReset() {
    TMarkupTreeList list;
    list.AddColumn("Item", 200);
    std::vector<TMarkupRow*> rows;
    for (int i = 0; i < 100; ++i)
        rows.push_back(list.AddRow({QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))}));
    list.SetSelectedRow(rows[51]);
    QCOMPARE(list.GetSelectedRow(), rows[51]);
    list.BeginUpdate();
    // BeginUpdate on the widget also turns off repainting until EndUpdate.
    QVERIFY(!list.updatesEnabled());
    for (int i = 0; i < 100; i += 2)
        list.RemoveRow(rows[size_t(i)]);
    list.EndUpdate();
    QVERIFY(list.updatesEnabled());
    QCOMPARE(list.LiveRowCount(), 50);
    QCOMPARE(list.GetSelectedRow(), rows[51]);
    // The selection model must mark the row at its new position, not the index it had before the
    // removals.
    QVERIFY(list.selectionModel()->isRowSelected(list.IndexForRow(rows[51]).row(), {}));
    // The selected row itself removed: nothing selected, nothing dangling.
    list.BeginUpdate();
    // This loop removes rows 1, 5, 9 and so on, which skips 51, so the selected row is removed on
    // its own just after.
    for (int i = 1; i < 100; i += 4)
        list.RemoveRow(rows[size_t(i)]);
    list.RemoveRow(rows[51]);
    list.EndUpdate();
    QCOMPARE(list.GetSelectedRow(), nullptr);
    list.Clear();
    QCOMPARE(list.LiveRowCount(), 0);
}

void TestMarkupListModel::listColumns() {
    TMarkupTreeList list;
    list.resize(600, 200);
    // AddColumn returns the new column's index. A width of 0 hides the column, as the check below
    // shows.
    QCOMPARE(list.AddColumn("", 0), 0);
    QCOMPARE(list.AddColumn("", 25), 1);
    QCOMPARE(list.AddColumn("Item", 300), 2);
    QCOMPARE(list.AddColumn("Context", 110), 3);
    QCOMPARE(list.ColumnCount(), 4);
    QCOMPARE(list.GetModel()->columnCount(), 4);
    QVERIFY(list.isColumnHidden(0));
    QCOMPARE(list.columnWidth(1), 25);
    QCOMPARE(list.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Item"));
    list.SetStretchColumn(2);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // The stretch column takes the viewport width left after the visible fixed columns of 25 and
    // 110. The hidden column counts for nothing.
    QCOMPARE(list.columnWidth(2), list.viewport()->width() - 25 - 110);
    list.resize(400, 200);
    // Waits with QTRY because the widths follow a resize only after the layout runs.
    QTRY_COMPARE(list.columnWidth(2), list.viewport()->width() - 25 - 110);
    list.resize(100, 200);
    // At width 100 the remainder would be below the minimum, so the stretch column is held at
    // MinStretchWidth.
    QTRY_COMPARE(list.columnWidth(2), TMarkupTreeList::MinStretchWidth);
    list.ClearColumns();
    QCOMPARE(list.ColumnCount(), 0);
    // Like SetHeaders({}), clearing the columns leaves the model reporting one column, and column
    // 0 is no longer hidden.
    QCOMPARE(list.GetModel()->columnCount(), 1);
    QVERIFY(!list.isColumnHidden(0));
}

ORV_TEST_CLASS(TestMarkupListModel)
#include "markuplistmodel_test.moc"
