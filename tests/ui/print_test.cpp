/*
 * Tests printing from the main window: the print dialog's choice of print-out and printer,
 * printing to a PDF file whose text is read back with pdftotext, stepping through pages in the
 * preview, and cancelling part-way. TPrintFixture shows the sample window and adds numbered rows
 * under the root task. It also sets the last printer to the PDF entry and clears the recorded
 * dialogs. Hooks passed to WhenModal run while the modal print dialog or preview is open, and
 * Dialogs().AnswerFile scripts the file name given when the code asks for one.
 */
#include "modal.h"
#include "samplewindow.h"
#include "testenv.h"
#include "testmain.h"

#include "model/task.h"
#include "model/tasks.h"
#include "platform/scripteddialogservice.h"
#include "storage/config.h"
#include "ui/core.h"
#include "ui/mainform.h"
#include "ui/printdialog.h"
#include "ui/printpreview.h"
#include "views/printout.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace OrvTest;

namespace {

// The text of a PDF file, page by page (pdftotext from poppler-utils).
QStringList PdfPages(const QString& Path) {
    // pdftotext writes to standard output ("-") with pages separated by form feeds. Waiting more
    // than 30 s or a non-zero exit gives an empty list, so the page-count checks then fail.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    // The last page also ends in a form feed, so the split leaves a blank piece at the end. For
    // example "p1\fp2\fp3\f" splits into four pieces, and dropping the blank one leaves three.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The sample window shown, with enough items under Home for three PDF pages of the outline.
struct TPrintFixture : TSampleWindow {
    // With the default 130, the rows are named "Row 000" to "Row 129"; the number is padded to
    // three digits with zeros.
    explicit TPrintFixture(int Extra = 130) {
        Window->show();
        Window->resize(1024, 768);
        TTask* home = Core->GetTasks()->GetRootTask();
        for (int i = 0; i < Extra; ++i) {
            TTask* t = Core->GetTasks()->AddTask(home);
            t->SetName(QStringLiteral("Row %1").arg(i, 3, 10, QLatin1Char('0')));
            t->RefreshNodes();
        }
        // PDF output is chosen up front so that printing needs no real printer. Dialogs are
        // cleared last so that nothing recorded during set-up counts.
        Core->GetConfig()->SetLastPrinter(TfrmPrintOut::PdfEntry());
        Dialogs().Clear();
    }
    QString Pdf() const { return Dir.filePath(QStringLiteral("out.pdf")); }
    // Switches the pgrLists tab, which the print dialog reads to preselect a print-out.
    void ShowPage(const char* Name) {
        Find<QTabWidget>("pgrLists")->setCurrentWidget(Find<QWidget>(Name));
    }
};

} // namespace

class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    void preselectsThePageShowing_data();
    void preselectsThePageShowing();
    void printerChoiceAndCopies();
    void printsToPdf();
    void previewPagesAndPrintFromIt();
    void cancelBetweenPages();
};

// Each list page preselects its own print-out. The calendar page has none of its own, so Outline
// stays selected.
void TestPrinting::preselectsThePageShowing_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("printOut");
    QTest::newRow("ideas") << "pgIdeas"
                           << "Ideas";
    QTest::newRow("to do") << "pgToDo"
                           << "To do";
    QTest::newRow("done") << "pgDone"
                          << "Done";
    QTest::newRow("calendar keeps the outline") << "pgCalendar"
                                                << "Outline";
}

void TestPrinting::preselectsThePageShowing() {
    QFETCH(QString, page);
    QFETCH(QString, printOut);
    TPrintFixture f(0);
    f.ShowPage(page.toLatin1().constData());
    QString chosen;
    // The hook runs inside trigger(), while the dialog is modal, so *seen is checked only after
    // trigger() has returned.
    const auto seen = WhenModal<TfrmPrintOut>(
        [&](TfrmPrintOut* Dialog) { chosen = Dialog->cboxPrintOuts->currentText(); });
    f.Action("mnPrint")->trigger();
    QVERIFY(*seen);
    QCOMPARE(chosen, printOut);
}

void TestPrinting::printerChoiceAndCopies() {
    TPrintFixture f(0);
    Core->GetConfig()->SetLastPrinter(QStringLiteral("A printer that was removed"));
    TfrmPrintOut dialog(Core);
    // The stored name matches no printer, so the first entry is selected.
    QCOMPARE(dialog.cboxPrinters->currentIndex(), 0);
    QCOMPARE(dialog.cboxPrinters->itemText(dialog.cboxPrinters->count() - 1),
             QStringLiteral("Print to PDF file"));
    QCOMPARE(dialog.spinCopies->minimum(), 1);
    QCOMPARE(dialog.spinCopies->maximum(), 99);
    QCOMPARE(dialog.spinCopies->value(), 1);
    // The printer chosen is remembered when the dialog closes.
    dialog.cboxPrinters->setCurrentIndex(dialog.cboxPrinters->count() - 1);
    // Choosing the PDF entry disables Setup. Cancel must still store the printer choice.
    QVERIFY(!dialog.btnSetup->isEnabled()); // a PDF file has no printer settings
    dialog.btnCancel->click();
    QCOMPARE(Core->GetConfig()->GetLastPrinter(), QStringLiteral("Print to PDF file"));
}

void TestPrinting::printsToPdf() {
    TPrintFixture f;
    Dialogs().AnswerFile(f.Pdf());
    WhenModal<TfrmPrintOut>([](TfrmPrintOut* Dialog) { Dialog->btnPrint->click(); });
    f.Action("mnPrint")->trigger();
    const QStringList pages = PdfPages(f.Pdf());
    // 130 rows added to the sample give three pages. The first page starts with the header and
    // lists Home, Inbox and "Mow the lawn" in outline order; the footer counts pages, and the last
    // row lands on page 3.
    QCOMPARE(pages.size(), 3);
    // The header, the rows in the outline's order, the footer.
    QVERIFY(pages[0].trimmed().startsWith(QStringLiteral("Outline")));
    const qsizetype home = pages[0].indexOf(QStringLiteral("Home"));
    const qsizetype inbox = pages[0].indexOf(QStringLiteral("Inbox"));
    const qsizetype lawn = pages[0].indexOf(QStringLiteral("Mow the lawn"));
    QVERIFY(home >= 0 && home < inbox && inbox < lawn);
    QVERIFY(pages[0].contains(QStringLiteral("Page 1 from 3")));
    QVERIFY(pages[0].contains(QStringLiteral("Orvanta ")));
    QVERIFY(pages[2].contains(QStringLiteral("Row 129")));
    QVERIFY(pages[2].contains(QStringLiteral("Page 3 from 3")));
    QVERIFY(Dialogs().Messages().isEmpty());
}

void TestPrinting::previewPagesAndPrintFromIt() {
    TPrintFixture f;
    QStringList states;
    QSize picture;
    Dialogs().AnswerFile(f.Pdf());
    WhenModal<TfrmPrintOut>([&](TfrmPrintOut* Dialog) {
        WhenModal<TfrmPrintPreview>([&](TfrmPrintPreview* Preview) {
            // Each state is the page number, then 1 or 0 for whether First, Previous, Next, Last
            // and the page spin box are enabled. For example "3:11001" is the last page, with Next
            // and Last disabled.
            const auto state = [&] {
                QString s;
                for (QAction* a :
                     {Preview->btnFirst, Preview->btnPrevious, Preview->btnNext, Preview->btnLast})
                    s += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
                s += Preview->spinPage->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
                return QStringLiteral("%1:%2").arg(Preview->GetPage()).arg(s);
            };
            // The picture is 800 pixels wide, and its height follows the page's aspect ratio. A
            // paint rect of 1000 by 1414 would give qRound(1.414 × 800) = 1131.
            picture = Preview->GetPicture().size();
            states << state();
            Preview->btnNext->trigger();
            states << state();
            Preview->btnLast->trigger();
            states << state();
            Preview->btnFirst->trigger();
            states << state();
            // Print in the preview prints to the PDF file answered above, which is counted after
            // trigger() returns.
            Preview->btnPrint->trigger();
        });
        Dialog->btnPreview->click();
    });
    f.Action("mnPrint")->trigger();
    QCOMPARE(states, QStringList({"1:00111", "2:11111", "3:11001", "1:00111"}));
    const QPageLayout layout = TPrintOut::PdfPageLayout();
    const QSize page = layout.paintRectPixels(TPrintOut::PdfResolution).size();
    QCOMPARE(picture.width(), 800);
    QCOMPARE(picture.height(), qRound(double(page.height()) / page.width() * 800));
    // Print in the preview printed the same print-out.
    QCOMPARE(PdfPages(f.Pdf()).size(), 3);

    // One page: nothing to step to.
    TPrintFixture g(0);
    // g adds no rows, so the outline fits one page. The print-out gets its type, then the page
    // size and resolution, then is generated before the preview receives it.
    TPrintOut one(Core->GetPrintSources());
    one.SetType(ptOutline);
    one.Initialize(page, TPrintOut::PdfResolution);
    one.Generate();
    TfrmPrintPreview preview(nullptr, page);
    preview.SetPrintOut(&one);
    for (QAction* a : {preview.btnFirst, preview.btnPrevious, preview.btnNext, preview.btnLast})
        QVERIFY(!a->isEnabled());
    QVERIFY(!preview.spinPage->isEnabled());
}

void TestPrinting::cancelBetweenPages() {
    TPrintFixture f;
    Dialogs().AnswerFile(f.Pdf());
    // The file is removed first, so the final check cannot see one left over from an earlier run.
    QFile::remove(f.Pdf());
    bool printingWhenCancelled = false;
    WhenModal<TfrmPrintOut>([&](TfrmPrintOut* Dialog) {
        // Cancel is pressed while the first page is drawn: it runs between pages.
        QTimer::singleShot(0, Dialog, [&, Dialog] {
            printingWhenCancelled = Dialog->IsPrinting();
            Dialog->btnCancel->click();
        });
        Dialog->btnPrint->click();
    });
    f.Action("mnPrint")->trigger();
    QVERIFY(printingWhenCancelled);
    QCOMPARE(Dialogs().Messages(), QStringList{"Printing aborted by user."});
    QCOMPARE(Dialogs().Records.last().Caption, QStringLiteral("Information"));
    QVERIFY(!QFile::exists(f.Pdf())); // no half-written file is left
}

ORV_TEST_CLASS(TestPrinting)
#include "print_test.moc"
