/*
 * Unit tests for single outline items. Each slot builds a fresh TModelFixture, adds items through
 * its task list and checks one behaviour: defaults, what a sub-item takes from its parent, names
 * in another language, date texts, tag matching, paths and depth, re-parenting, icons and the text
 * of an outline node. Data-driven slots pair a _data function with QFETCH, and each enum used as a
 * column is registered with Q_DECLARE_METATYPE before use. Tests that change the global
 * configuration through Core call ApplySettings before adding items, so the new setting is in
 * force for the add that follows.
 */
#include "modelfixture.h"
#include "testenv.h"
#include "testmain.h"

#include <QTest>

using namespace OrvTest;

// Registration lets TTaskType serve as a QTest column type in subItemType_data and iconType_data.
Q_DECLARE_METATYPE(TTaskType)

class TestTask : public QObject {
    Q_OBJECT
private slots:
    void topLevelDefaults();
    void subItemType_data();
    void subItemType();
    void subItemInheritsEffortContextNotImportance();
    void subItemNextDate_data();
    void subItemNextDate();
    void czechNames();
    void subItemOfInboxTurnsQuickAddOn();
    void dateStrings();
    void fitActiveTag_data();
    void fitActiveTag();
    void pathDepthAndParent();
    void setParentKeepsIdAndRefusesCycles();
    void iconType_data();
    void iconType();
    void iconMarkup();
    void renameShowsInOutline();
};

// Checks the defaults a new top-level item gets. The equality checks against TDateTime::Now() only
// pass if Now() gives the same value at creation and at the check.
void TestTask::topLevelDefaults() {
    TModelFixture f;
    TTask* t = f.Tasks()->AddTask(nullptr);
    QCOMPARE(t->GetTaskType(), ttArea);
    QCOMPARE(t->GetName(), QStringLiteral("New area"));
    QCOMPARE(t->GetImportance(), 100);
    QCOMPARE(t->GetEffort(), 50);
    QCOMPARE(t->GetStatusType(), stActive);
    QVERIFY(!t->GetChecked());
    QCOMPARE(GUIDToString(t->GetContextID()), AnywhereIDStr);
    QCOMPARE(t->GetNextDate(), TDateTime::Now());
    QCOMPARE(t->GetCreated(), TDateTime::Now());
    QCOMPARE(t->GetLastModified(), TDateTime::Now());
    // The colour text is the signed decimal form of the same 32-bit value the next check reads:
    // 0xFF000004 is 4278190084 unsigned, and 4278190084 minus 2^32 is -16777212.
    QCOMPARE(t->GetCalendarColorStr(), QStringLiteral("-16777212"));
    QCOMPARE(t->GetCalendarColor(), qint32(0xFF000004u));
    QCOMPARE(t->GetAccomplishType(), atOnce);
    QCOMPARE(t->GetRepeatType(), gtDay);
    QCOMPARE(t->GetLeadType(), gtDay);
    QCOMPARE(t->GetDurationType(), dtMinutes);
    QCOMPARE(t->GetRepeatValue(), 0);
    QCOMPARE(t->GetLeadValue(), 0);
    QCOMPARE(t->GetDurationValue(), 0.0);
    QVERIFY(!t->GetDependOnPrevious());
    QVERIFY(!t->GetExpanded());
    QVERIFY(t->GetParent() == nullptr);
    QVERIFY(t->GetParentID().isNull());
    QVERIFY(Core->GetOutline()->NodeOf(t) != nullptr); // the outline follows the document
    QVERIFY(!t->GetID().isNull());
    QVERIFY(t->GetNote().isEmpty() && t->GetTags().isEmpty());
    // Every item gets its own identity.
    QVERIFY(f.Tasks()->AddTask(nullptr)->GetID() != t->GetID());
}

// Each row gives the parent's type, whether automatic typing of sub-items is on, and the child's
// expected type and default name. The last two rows show that with the option off, a goal or an
// idea parent also yields a plain task.
void TestTask::subItemType_data() {
    QTest::addColumn<TTaskType>("parentType");
    QTest::addColumn<bool>("autoType");
    QTest::addColumn<TTaskType>("childType");
    QTest::addColumn<QString>("name");
    QTest::newRow("area") << ttArea << true << ttProject << "New project";
    QTest::newRow("goal") << ttGoal << true << ttProject << "New project";
    QTest::newRow("project") << ttProject << true << ttTask << "New task";
    QTest::newRow("task") << ttTask << true << ttTask << "New task";
    QTest::newRow("idea") << ttIdea << true << ttIdea << "New idea";
    QTest::newRow("goal, option off") << ttGoal << false << ttTask << "New task";
    QTest::newRow("idea, option off") << ttIdea << false << ttTask << "New task";
}

void TestTask::subItemType() {
    QFETCH(TTaskType, parentType);
    QFETCH(bool, autoType);
    QFETCH(TTaskType, childType);
    QFETCH(QString, name);
    TModelFixture f;
    // ApplySettings must run before the add, or the child would be typed by the old setting.
    Core->GetConfig()->SetAutoTypeForSubItems(autoType);
    Core->ApplySettings();
    TTask* parent = f.Add(nullptr);
    // The type is set after the parent is created, so only the parent's current type decides the
    // child's type.
    parent->SetTaskType(parentType);
    TTask* child = f.Tasks()->AddTask(parent);
    QCOMPARE(child->GetTaskType(), childType);
    QCOMPARE(child->GetName(), name);
    QCOMPARE(child->GetParent(), parent);
    QCOMPARE(child->GetParentID(), parent->GetID());
}

// Of the parent's fields, only effort and context are copied to a new child. Importance, tags,
// status, repeat value and calendar colour fall back to the values a top-level item gets.
void TestTask::subItemInheritsEffortContextNotImportance() {
    TModelFixture f;
    TTask* parent = f.Add(nullptr);
    parent->SetTaskType(ttGoal);
    parent->SetEffort(7);
    parent->SetImportance(20);
    // A fresh GUID ensures the child's context can only have come from the parent, not from the
    // default Anywhere context.
    const TGUID context = NewGUID();
    parent->SetContextID(context);
    parent->SetTags(QStringLiteral("home"));
    parent->SetStatusType(stDelegated);
    parent->SetRepeatValue(3);
    parent->SetCalendarColor(255);
    TTask* child = f.Tasks()->AddTask(parent);
    QCOMPARE(child->GetEffort(), 7);
    QCOMPARE(child->GetImportance(), 100);
    QCOMPARE(child->GetContextID(), context);
    QCOMPARE(child->GetTags(), QString());
    QCOMPARE(child->GetStatusType(), stActive);
    QCOMPARE(child->GetRepeatValue(), 0);
    QCOMPARE(child->GetCalendarColor(), DefaultCalendarColor);
}

Q_DECLARE_METATYPE(TAccomplishType)

void TestTask::subItemNextDate_data() {
    // Each row gives the parent's accomplish type and whether the child takes the parent's next
    // date. Only atOnce leaves the child at Now().
    QTest::addColumn<TAccomplishType>("parentAccomplish");
    QTest::addColumn<bool>("inherits");
    QTest::newRow("once") << atOnce << false;
    QTest::newRow("routinely") << atRoutinely << true;
    QTest::newRow("due date") << atDueDate << true;
    QTest::newRow("calendar") << atCalendar << true;
}

void TestTask::subItemNextDate() {
    QFETCH(TAccomplishType, parentAccomplish);
    QFETCH(bool, inherits);
    TModelFixture f;
    TTask* parent = f.Add(nullptr);
    parent->SetAccomplishType(parentAccomplish);
    // The fixed date differs from Now(), so an inherited date can be told apart from a default
    // one.
    parent->SetNextDate(TDateTime(40000.25));
    TTask* child = f.Tasks()->AddTask(parent);
    QCOMPARE(child->GetNextDate(), inherits ? TDateTime(40000.25) : TDateTime::Now());
    // The accomplish type itself is never passed on: in every row the child stays atOnce.
    QCOMPARE(child->GetAccomplishType(), atOnce);
    QCOMPARE(child->GetCreated(), TDateTime::Now());
}

void TestTask::czechNames() {
    TModelFixture f;
    // Switching the active language changes the default names that later adds give their items.
    Core->GetLngEngine()->SetActiveLanguage(lnCzech);
    TTask* area = f.Add(nullptr);
    QCOMPARE(area->GetName(), QStringLiteral("Nový oblast"));
    // With automatic typing off, the child of an area is a task, so its name is built from the
    // task word.
    Core->GetConfig()->SetAutoTypeForSubItems(false);
    Core->ApplySettings();
    TTask* task = f.Tasks()->AddTask(area);
    // Only A-Z are lowered: the accented capital stays.
    QCOMPARE(task->GetName(), QStringLiteral("Nový Úkol"));
}

// Adding under the Inbox while quick add is off switches quick add back on. The Inbox must keep
// its place as the first child of the root.
void TestTask::subItemOfInboxTurnsQuickAddOn() {
    TModelFixture f(true);
    f.Blank();
    TTask* inbox = f.Tasks()->GetInbox();
    QVERIFY(inbox);
    Core->GetConfig()->UseQuickAdd = false;
    Core->ApplySettings();
    TTask* item = f.Add(inbox);
    QVERIFY(Core->GetConfig()->UseQuickAdd);
    QCOMPARE(item->GetParent(), inbox);
    // The Inbox stayed where it belongs.
    QCOMPARE(f.Tasks()->GetInbox(), inbox);
    QCOMPARE(Core->GetOutline()->NodeOf(inbox)->GetRow(), 0);
    QCOMPARE(Core->GetOutline()->NodeOf(inbox)->GetParent(),
             Core->GetOutline()->NodeOf(f.Tasks()->GetRootTask()));
    // The three items are the root, the Inbox and the new sub-item.
    QCOMPARE(f.Tasks()->Count(), 3);
}

// A time that has a time-of-day part prints as date and time. A value from Today() prints the date
// alone.
void TestTask::dateStrings() {
    TModelFixture f;
    TTask* t = f.Tasks()->AddTask(nullptr);
    QCOMPARE(t->GetNextDateStr(), QStringLiteral("15.3.2026 10:30:00"));
    QCOMPARE(t->GetCreatedStr(), QStringLiteral("15.3.2026 10:30:00"));
    QCOMPARE(t->GetLastModifiedStr(), QStringLiteral("15.3.2026 10:30:00"));
    t->SetNextDate(TDateTime::Today());
    QCOMPARE(t->GetNextDateStr(), QStringLiteral("15.3.2026"));
    // The texts read back.
    const TDateTime created(46000.123456);
    // Writing the creation time as text and reading that text back must give the same text, so the
    // string form round-trips at the precision it carries.
    t->SetCreated(created);
    const QString text = t->GetCreatedStr();
    t->SetCreated(text);
    QCOMPARE(t->GetCreatedStr(), text);
    QCOMPARE(t->GetCreated().Time(), QTime(2, 57, 46));
}

// Rows for GetFitActiveTag. The tag text is split at commas, and one blank right after a comma is
// dropped. Other blanks stay part of the tag. Matching is case sensitive and compares whole
// pieces, and empty pieces never match, not even an empty active tag.
void TestTask::fitActiveTag_data() {
    QTest::addColumn<QString>("tags");
    QTest::addColumn<QString>("active");
    QTest::addColumn<bool>("fits");
    QTest::newRow("single") << "home"
                            << "home" << true;
    QTest::newRow("second") << "home,work"
                            << "work" << true;
    QTest::newRow("blank after comma dropped") << "home, work"
                                               << "work" << true;
    // "home,  work" leaves " work" with one leading blank, so "work" fails while " work" fits in
    // the next row.
    QTest::newRow("only one blank dropped") << "home,  work"
                                            << "work" << false;
    QTest::newRow("only one blank dropped, matches") << "home,  work"
                                                     << " work" << true;
    QTest::newRow("blank before comma kept") << "home ,work"
                                             << "home" << false;
    QTest::newRow("blank before comma matches") << "home ,work"
                                                << "home " << true;
    QTest::newRow("case sensitive") << "Home"
                                    << "home" << false;
    // Leading and trailing commas only add empty pieces, which are skipped.
    QTest::newRow("two leading commas") << ",,x"
                                        << "x" << true;
    QTest::newRow("trailing comma") << "x,"
                                    << "x" << true;
    QTest::newRow("inner blank") << "my home"
                                 << "my home" << true;
    QTest::newRow("part of tag") << "homework"
                                 << "home" << false;
    QTest::newRow("no tags") << ""
                             << "home" << false;
    QTest::newRow("empty pieces never match") << "a,,b"
                                              << "" << false;
}

void TestTask::fitActiveTag() {
    QFETCH(QString, tags);
    QFETCH(QString, active);
    QFETCH(bool, fits);
    TModelFixture f;
    TTask* t = f.Tasks()->AddTask(nullptr);
    t->SetTags(tags);
    QCOMPARE(t->GetFitActiveTag(active), fits);
}

// GetNameWithPath joins the names from the top down with " >>> ". Depth counts ancestors. For a
// top-level item, the parent name and parent type text are empty.
void TestTask::pathDepthAndParent() {
    TModelFixture f;
    TTask* root = f.Add(nullptr, QStringLiteral("Home"));
    TTask* milk = f.Add(root, QStringLiteral("Buy milk"));
    TTask* shop = f.Add(milk, QStringLiteral("Find shop"));
    QCOMPARE(root->GetNameWithPath(), QStringLiteral("Home"));
    QCOMPARE(milk->GetNameWithPath(), QStringLiteral("Home >>> Buy milk"));
    QCOMPARE(shop->GetNameWithPath(), QStringLiteral("Home >>> Buy milk >>> Find shop"));
    QCOMPARE(root->GetDepth(), 0);
    QCOMPARE(milk->GetDepth(), 1);
    QCOMPARE(shop->GetDepth(), 2);
    QCOMPARE(root->GetParentName(), QString());
    QCOMPARE(root->GetParentTypeStr(), QString());
    QCOMPARE(shop->GetParentName(), QStringLiteral("Buy milk"));
    // "Buy milk" was added under an area, so it became a project by automatic sub-item typing.
    QCOMPARE(shop->GetParentTypeStr(), QStringLiteral("Project"));
}

// SetParent(nullptr) detaches an item but leaves its stored parent ID in place. A real parent
// replaces both the link and the ID. A parent that would create a cycle, including the item
// itself, is refused and leaves the item unchanged.
void TestTask::setParentKeepsIdAndRefusesCycles() {
    TModelFixture f;
    TTask* a = f.Add(nullptr);
    TTask* b = f.Add(a);
    TTask* c = f.Add(b);
    // None keeps the old parent identity.
    c->SetParent(nullptr);
    QVERIFY(c->GetParent() == nullptr);
    QCOMPARE(c->GetParentID(), b->GetID());
    QCOMPARE(b->ChildsCount(false), 0);
    c->SetParent(a);
    QCOMPARE(c->GetParentID(), a->GetID());
    // a now has b and c as direct children.
    QCOMPARE(a->ChildsCount(false), 2);
    // An item cannot become its own ancestor.
    a->SetParent(b);
    QVERIFY(a->GetParent() == nullptr);
    a->SetParent(a);
    QVERIFY(a->GetParent() == nullptr);
    QVERIFY(a->GetParentID().isNull());
    // The refused moves left the tree as it was: a still holds b and c below it.
    QCOMPARE(a->ChildsCount(true), 2);
}

Q_DECLARE_METATYPE(TIconType)

void TestTask::iconType_data() {
    QTest::addColumn<TTaskType>("type");
    QTest::addColumn<TIconType>("icon");
    QTest::newRow("task") << ttTask << icTask;
    QTest::newRow("project") << ttProject << icProject;
    QTest::newRow("goal") << ttGoal << icGoal;
    QTest::newRow("area") << ttArea << icArea;
    QTest::newRow("idea") << ttIdea << icIdea;
}

// Each task type maps to its own icon. An item carrying the Inbox ID gets icInbox instead,
// whatever its type.
void TestTask::iconType() {
    QFETCH(TTaskType, type);
    QFETCH(TIconType, icon);
    TModelFixture f;
    TTask* t = f.Tasks()->AddTask(nullptr);
    t->SetTaskType(type);
    QCOMPARE(t->GetIconType(), icon);
    // The Inbox shows its own icon whatever its type.
    t->SetID(InboxIDStr);
    QCOMPARE(t->GetIconType(), icInbox);
}

void TestTask::iconMarkup() {
    // One expected index per icon type value, from zero up to icHelp. Adding a type before icHelp
    // needs a matching entry here, or the loop reads past the array.
    const int expected[] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 8, 21, 9, 22, 19, 13, 15, 14, 16, 12, 23};
    for (int i = 0; i <= icHelp; ++i)
        QCOMPARE(IconIndex(TIconType(i)), expected[i]);
    // IconHtmlCode wraps the index from IconIndex in an img tag with the "idx:" prefix.
    QCOMPARE(IconHtmlCode(icRegular), QStringLiteral("<img src=\"idx:8\" align=\"middle\">"));
    QCOMPARE(IconHtmlCode(icHelp), QStringLiteral("<img src=\"idx:23\" align=\"middle\">"));
}

// A node's text is the type icon, a blank, a font tag with the colour, the name, the closing tag
// and a run of blanks. Renaming an item must refresh its node at once.
void TestTask::renameShowsInOutline() {
    TModelFixture f;
    TTask* t = f.Add(nullptr);
    const QString area =
        QStringLiteral("<img src=\"idx:3\" align=\"middle\"> <font color=\"clBlack\">");
    const QString tail = QStringLiteral("</font>          ");
    QCOMPARE(Core->GetOutline()->NodeText(t), area + QStringLiteral("New area") + tail);
    t->SetName(QStringLiteral("Work"));
    QCOMPARE(Core->GetOutline()->NodeText(t), area + QStringLiteral("Work") + tail);
    // Without a node nothing happens.
    TTask* loose = f.Tasks()->AddTask(nullptr);
    // An item renamed without a node still stores the new name.
    loose->SetName(QStringLiteral("Loose"));
    QCOMPARE(loose->GetName(), QStringLiteral("Loose"));
}

// The macro supplies the test entry for this class. The moc include is needed because a Q_OBJECT
// class is defined in this .cpp file.
ORV_TEST_CLASS(TestTask)
#include "task_test.moc"
