/*
 * Tests the core's modules, message dialogs, nested view suspension, handling of exceptions thrown
 * from event handlers and command-line parsing. A second class tests the status provider, its
 * listeners and the debug log. Most tests build a TCoreFixture, so Core points at a fresh core
 * whose dialogs go to the scripted service, and the tests compare its Records or Messages. The
 * fixed clock gives every log stamp the form 15.3.2026 10:30:00.
 */
#include "corefixture.h"
#include "testenv.h"
#include "testmain.h"

#include "app/commandline.h"
#include "i18n/languagesengine.h"
#include "platform/appinfo.h"
#include "platform/appstatus.h"
#include "platform/clock.h"
#include "platform/debuglog.h"
#include "platform/errors.h"
#include "platform/scripteddialogservice.h"
#include "storage/config.h"
#include "ui/debugmemo.h"
#include "views/listviews.h"
#include "views/markuplistmodel.h"
#include "views/orvview.h"
#include "views/outline.h"
#include "views/todoview.h"
#include "widgets/listviewbinding.h"
#include "widgets/markuptreelist.h"
#include "widgets/projectsfilterbinding.h"
#include "widgets/todooptionsbinding.h"

#include "orvversion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>

using namespace OrvTest;

// Each test that counts dialog records builds a TCoreFixture first. Its constructor clears the
// dialog script, so records from earlier slots never count.
class TestCore : public QObject {
    Q_OBJECT
private slots:
    void errorMessage_data();
    void errorMessage();
    void showMsg();
    void nameAndVersion();
    void modulesCreatedAndBoundLater();
    void updateViewsNests();
    void viewsInOrderAndSuspendedTogether();
    void unhandledExceptionReportedAndProgramRunsOn();
    void commandLine_data();
    void commandLine();
};

// The shown text joins message and details with " | ". The separator stays even when the details
// are empty, as the second row shows.
void TestCore::errorMessage_data() {
    QTest::addColumn<QString>("msg");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("shown");
    QTest::newRow("both") << "Error during saving file"
                          << "disk full"
                          << "Error during saving file | disk full";
    QTest::newRow("empty details") << "Oops"
                                   << ""
                                   << "Oops | ";
}

void TestCore::errorMessage() {
    QFETCH(QString, msg);
    QFETCH(QString, details);
    QFETCH(QString, shown);
    TCoreFixture f;
    Core->ErrorMessage(msg, details);
    // Exactly one record: one message box, captioned with the program name, holding the joined
    // text.
    QCOMPARE(Dialogs().Records.size(), 1);
    const auto& r = Dialogs().Records.first();
    QCOMPARE(r.Kind, QStringLiteral("message"));
    QCOMPARE(r.Caption, QStringLiteral("Orvanta"));
    QCOMPARE(r.Text, shown);
}

void TestCore::showMsg() {
    TCoreFixture f;
    Core->ShowMsg(QStringLiteral("Searched string not found"));
    QCOMPARE(Dialogs().Messages(), QStringList{QStringLiteral("Searched string not found")});
}

void TestCore::nameAndVersion() {
    QCOMPARE(GetAppName(), QStringLiteral("Orvanta"));
    // The version is the build's (project(... VERSION ...)), in three numbers.
    QCOMPARE(GetAppVersion(), QStringLiteral(ORV_VERSION_STRING));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))
                .match(GetAppVersion())
                .hasMatch());
}

void TestCore::modulesCreatedAndBoundLater() {
    TCore core;
    QVERIFY(!core.GetConfig() && !core.GetLngEngine() && !core.GetDebug());
    core.Log(QStringLiteral("before modules")); // safe without a debug log
    QTemporaryDir dir;
    // The INI path names a file that does not exist yet in an empty temporary folder.
    core.InitializeModules(dir.filePath(QStringLiteral("o.ini")));
    QVERIFY(core.GetConfig() && core.GetLngEngine() && core.GetDebug() && core.GetStatusProvider());
    // Czech is the engine's language until the window applies the configured one.
    QCOMPARE(core.GetLngEngine()->GetActiveLanguage(), lnCzech);
    // Nothing logged before binding survives: "Modules initialized" is lost.
    QPlainTextEdit memo;
    // Binding empties the memo, so both its earlier text and the lines logged before binding are
    // gone.
    memo.setPlainText(QStringLiteral("old text"));
    BindDebugMemo(*core.GetDebug(), &memo);
    QCOMPARE(memo.toPlainText(), QString());
}

void TestCore::updateViewsNests() {
    TCoreFixture f;
    QStringList calls;
    // Records every UpdatesSuspended signal, marked + when the outline was updating at that moment
    // and - when it was not.
    QObject::connect(Core->GetDocument(), &TDocument::UpdatesSuspended, [&](bool s) {
        calls << QString(s ? "suspend" : "resume") +
                     (Core->GetOutline()->GetIsUpdating() ? "+" : "-");
    });
    QVERIFY(!Core->IsUpdating());
    // Two nested Begin calls. Only the outermost pair of Begin and End reaches the views, and the
    // inner pair only changes the nesting depth.
    Core->BeginUpdateViews();
    Core->BeginUpdateViews();
    QVERIFY(Core->IsUpdating());
    Core->EndUpdateViews();
    // One suspension is still open: the views stay suspended until it ends.
    QVERIFY(Core->IsUpdating());
    QVERIFY(Core->GetOutline()->GetIsUpdating());
    // The last End resumes. The outline has already left its updating state when the resume signal
    // fires, which gives "resume-".
    Core->EndUpdateViews();
    QVERIFY(!Core->IsUpdating());
    // The views hear of the outermost suspension only, the outline first.
    QCOMPARE(calls, (QStringList{"suspend+", "resume-"}));
}

void TestCore::viewsInOrderAndSuspendedTogether() {
    TCoreFixture f;
    QStringList names;
    for (const TOrvView* view : Core->ListViews())
        names << view->GetName();
    QCOMPARE(names, (QStringList{"ToDo", "Projects", "Goals", "Ideas", "Done", "Tags"}));
    // One suspension covers the outline and every list.
    TMarkupTreeList lists[6];
    QComboBox context, filter;
    QCheckBox included;
    std::vector<std::unique_ptr<TListViewBinding>> bindings;
    // Binding v uses ListViews()[v], in the same order as the six names checked above.
    for (size_t v = 0; v < 6; ++v)
        bindings.push_back(std::make_unique<TListViewBinding>(Core->ListViews()[v], &lists[v]));
    TToDoOptionsBinding toDoOptions(Core->GetToDo(), &context, &included);
    TProjectsFilterBinding projectsFilter(Core->GetProjectsView(), &filter);
    Core->BeginUpdateViews();
    QVERIFY(Core->GetOutline()->GetIsUpdating());
    for (const TMarkupTreeList& list : lists)
        QVERIFY(list.GetModel()->IsUpdating());
    Core->EndUpdateViews();
    QVERIFY(!Core->GetOutline()->GetIsUpdating());
    for (const TMarkupTreeList& list : lists)
        QVERIFY(!list.GetModel()->IsUpdating());
}

namespace {
// Throws an EOrvError when a QEvent::User is delivered and passes every other event on. This shows
// what the application does when an exception leaves an event handler.
class TThrower : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw EOrvError(QStringLiteral("boom"));
        return QObject::event(e);
    }
};
} // namespace

void TestCore::unhandledExceptionReportedAndProgramRunsOn() {
    TCoreFixture f;
    // English is set so the general error text can be compared with its English wording.
    Core->GetLngEngine()->SetActiveLanguage(lnEnglish);
    TThrower thrower;
    // Two events are posted and both are delivered in one processEvents call. Two messages prove
    // that delivery went on after the first throw.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    // Both events were delivered: the first exception did not stop the loop.
    QCOMPARE(Dialogs().Messages(),
             (QStringList{QStringLiteral("General application error | boom"),
                          QStringLiteral("General application error | boom")}));
}

// The first element stands for the program and is never a file. --config takes the next argument
// as the INI path, and plain arguments become positional files. An unknown option, or --config
// with nothing after it, is an error.
void TestCore::commandLine_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("nothing") << QStringList{"orvanta"} << int(TCommandLine::caRun) << ""
                             << QStringList{};
    QTest::newRow("file") << QStringList{"orvanta", "/tmp/a.orv"} << int(TCommandLine::caRun) << ""
                          << QStringList{"/tmp/a.orv"};
    QTest::newRow("config") << QStringList{"orvanta", "--config", "x.ini", "a.orv"}
                            << int(TCommandLine::caRun) << "x.ini" << QStringList{"a.orv"};
    QTest::newRow("help") << QStringList{"orvanta", "--help"} << int(TCommandLine::caHelp) << ""
                          << QStringList{};
    QTest::newRow("version") << QStringList{"orvanta", "--version"} << int(TCommandLine::caVersion)
                             << "" << QStringList{};
    QTest::newRow("unknown option") << QStringList{"orvanta", "--frobnicate"}
                                    << int(TCommandLine::caError) << "" << QStringList{};
    QTest::newRow("config without file")
        << QStringList{"orvanta", "--config"} << int(TCommandLine::caError) << "" << QStringList{};
}

void TestCore::commandLine() {
    QFETCH(QStringList, args);
    QFETCH(int, action);
    QFETCH(QString, ini);
    QFETCH(QStringList, files);
    const TCommandLine c = TCommandLine::Parse(args);
    QCOMPARE(int(c.Action), action);
    // For an error only a non-empty Error text is required. The INI path and files are not
    // checked.
    if (action == TCommandLine::caError) {
        QVERIFY(!c.Error.isEmpty());
        return;
    }
    QCOMPARE(c.IniPath, ini);
    QCOMPARE(c.Positional, files);
}

ORV_TEST_CLASS(TestCore)

class TestStatusAndDebug : public QObject {
    Q_OBJECT
private slots:
    void fullDescr_data();
    void fullDescr();
    void updateStatusLogsAndNotifies();
    void listenerOrderAndCountFixedAtStart();
    void unregisterDestroysOnlyRegistered();
    void debugNewestOnTopAndNothingBeforeBinding();
    void debugMemoKeepsTheNewestLines();
    void debugStampLeavesOutMidnight();
    void freeFunctionsReachTheCoresServices();
};

// The percentage is appended as " (N%)" only when ProgressActive is set. With it off, 40 is
// ignored, as in the plain row.
void TestStatusAndDebug::fullDescr_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("full");
    QTest::newRow("plain") << "Reading file" << false << 40 << "Reading file";
    QTest::newRow("percent") << "Printing" << true << 40 << "Printing (40%)";
    QTest::newRow("empty") << "" << false << 0 << "";
}

void TestStatusAndDebug::fullDescr() {
    QFETCH(QString, text);
    QFETCH(bool, active);
    QFETCH(int, percent);
    QFETCH(QString, full);
    TAppStatus s;
    s.StatusDescr = text;
    s.ProgressActive = active;
    s.ProgressPercentage = percent;
    QCOMPARE(s.GetFullDescr(), full);
}

void TestStatusAndDebug::updateStatusLogsAndNotifies() {
    TCoreFixture f;
    TAppStatusProvider& p = *Core->GetStatusProvider();
    QStringList seen;
    auto* l = new TAppStatusListener;
    // The listener reads its own status copy, which is filled before OnStatusUpdate runs. The
    // later comparison with the provider's status checks this.
    l->OnStatusUpdate = [&] { seen << l->GetFullStatusDescr(); };
    p.RegisterListener(l);
    // The call without a percentage turns the progress display off but leaves ProgressPercentage
    // at 40, so the full text loses the percentage.
    p.UpdateStatus(QStringLiteral("Printing page"), 40);
    p.UpdateStatus(QStringLiteral("Saving file ..."));
    p.UpdateStatus(QString());
    // seen is in call order, but LogLines lists the newest line first. That puts the empty
    // update's line ahead of the Saving line, while the percentage call left no line.
    QCOMPARE(seen, (QStringList{"Printing page (40%)", "Saving file ...", ""}));
    QCOMPARE(l->Status, p.GetStatus());
    // The percentage overload writes no log line; the empty text is logged too.
    QCOMPARE(f.LogLines(), (QStringList{"Status update: ", "Status update: Saving file ..."}));
    QCOMPARE(p.GetStatus()->ProgressPercentage, 40); // left as it was
}

// The listener list is fixed when a pass starts. A listener registered during the first pass is
// called only from the next pass on, after the earlier ones.
void TestStatusAndDebug::listenerOrderAndCountFixedAtStart() {
    TAppStatusProvider p;
    QStringList calls;
    bool added = false;
    p.RegisterListener(new TAppStatusListener([&] {
        calls << "first";
        if (!added) { // registered during a pass: not called in that pass
            added = true;
            p.RegisterListener(new TAppStatusListener([&] { calls << "late"; }));
        }
    }));
    p.RegisterListener(new TAppStatusListener([&] { calls << "second"; }));
    p.RegisterListener(new TAppStatusListener()); // no handler
    p.UpdateStatus(QStringLiteral("x"));
    QCOMPARE(calls, (QStringList{"first", "second"}));
    calls.clear();
    p.UpdateStatus(QStringLiteral("y"));
    QCOMPARE(calls, (QStringList{"first", "second", "late"}));
}

// Each handler captures a shared_ptr, and the test drops its own copy. The weak_ptr then expires
// only when that listener, with its handler, is destroyed.
void TestStatusAndDebug::unregisterDestroysOnlyRegistered() {
    TAppStatusProvider p;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> registeredAlive = token;
    auto* registered = new TAppStatusListener([token] {});
    token.reset();
    p.RegisterListener(registered);
    auto other = std::make_shared<int>(0);
    std::weak_ptr<int> strangerAlive = other;
    TAppStatusListener stranger([other] {});
    other.reset();

    // The stranger lives on the stack, so unregistering it must neither destroy it nor change the
    // count.
    p.UnRegisterListener(&stranger); // not registered: nothing happens
    QVERIFY(!strangerAlive.expired());
    QCOMPARE(p.ListenerCount(), 1);
    p.UnRegisterListener(registered);
    QVERIFY(registeredAlive.expired());
    QCOMPARE(p.ListenerCount(), 0);
}

// Each new line goes on top of the memo, prefixed with the fixed clock's d.M.yyyy H:mm:ss stamp.
void TestStatusAndDebug::debugNewestOnTopAndNothingBeforeBinding() {
    TDebug debug;
    debug.AddLine(QStringLiteral("lost")); // no memo: no trace
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("old"));
    BindDebugMemo(debug, &memo);
    QCOMPARE(memo.toPlainText(), QString());
    debug.AddLine(QStringLiteral("A"));
    debug.AddLine(QStringLiteral("B"));
    QCOMPARE(memo.toPlainText(), QStringLiteral("15.3.2026 10:30:00 B\n15.3.2026 10:30:00 A"));
}

void TestStatusAndDebug::debugMemoKeepsTheNewestLines() {
    TDebug debug;
    QPlainTextEdit memo;
    BindDebugMemo(debug, &memo);
    for (int i = 1; i <= DebugMemoMaxLines + 5; ++i)
        debug.AddLine(QString::number(i));
    QCOMPARE(memo.document()->blockCount(), DebugMemoMaxLines);
    QCOMPARE(memo.document()->firstBlock().text(),
             QStringLiteral("15.3.2026 10:30:00 %1").arg(DebugMemoMaxLines + 5));
    QCOMPARE(memo.document()->lastBlock().text(), QStringLiteral("15.3.2026 10:30:00 6"));
}

void TestStatusAndDebug::debugStampLeavesOutMidnight() {
    TDebug debug;
    QPlainTextEdit memo;
    BindDebugMemo(debug, &memo);
    // At exactly midnight the stamp is the date alone, 2.1.2026. The clock goes back to the fixed
    // moment at once, so later tests stamp as before.
    TClock::SetFixed(QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
    debug.AddLine(QStringLiteral("midnight"));
    TClock::SetFixed(FixedNow());
    QCOMPARE(memo.toPlainText(), QStringLiteral("2.1.2026 midnight"));
}

// After InitializeModules the core's debug log and status provider are the current ones, and the
// free functions OrvStatus and OrvLog act through those.
void TestStatusAndDebug::freeFunctionsReachTheCoresServices() {
    TDebug* const debugBefore = TDebug::GetCurrent();
    TAppStatusProvider* const statusBefore = TAppStatusProvider::GetCurrent();
    {
        TCore core;
        QTemporaryDir dir;
        core.InitializeModules(dir.filePath(QStringLiteral("o.ini")));
        QCOMPARE(TDebug::GetCurrent(), core.GetDebug());
        QCOMPARE(TAppStatusProvider::GetCurrent(), core.GetStatusProvider());
        QStringList lines;
        // SetSink hands each stamped line to the lambda, which strips the stamp. OrvStatus logs
        // its own "Status update:" line ahead of the hand-written one.
        core.GetDebug()->SetSink([&](const QString& Line) { lines << StripStamp(Line); });
        OrvStatus(QStringLiteral("Working"));
        QCOMPARE(core.GetStatusProvider()->GetStatus()->StatusDescr, QStringLiteral("Working"));
        OrvLog(QStringLiteral("by hand"));
        QCOMPARE(lines, (QStringList{"Status update: Working", "by hand"}));
    }
    // The core's services are gone with it: the ones before it are current again.
    QCOMPARE(TDebug::GetCurrent(), debugBefore);
    QCOMPARE(TAppStatusProvider::GetCurrent(), statusBefore);
    // With the core gone these calls go to whatever was current before it, possibly nothing.
    OrvLog(QStringLiteral("after")); // safe: nothing receives it
    OrvStatus(QStringLiteral("after"));
}

ORV_TEST_CLASS(TestStatusAndDebug)

#include "core_test.moc"
