/*
 * Builds the print window and drives preview and printing through a TPrintOut made fresh each
 * time. MakePrintOut lays out the chosen list on the page size and resolution that ChosenPage and
 * PdfChosen derive from the printer combo. PreviewClick shows that print-out in TfrmPrintPreview
 * and may go on to PrintClick, which sends it to the QPrinter or to a PDF file. Printing and
 * Aborted are shared by Print, CancelClick and done: while a print runs, Cancel and the close box
 * only set Aborted, and events are pumped so those clicks are seen between pages. The last printer
 * is saved to the config whenever the window really closes.
 */
#include "ui/printdialog.h"

#include "i18n/languagesengine.h"
#include "platform/appinfo.h"
#include "platform/appstatus.h"
#include "platform/dialogservice.h"
#include "storage/config.h"
#include "ui/core.h"
#include "ui/printpreview.h"
#include "views/printout.h"
#include "widgets/visualstyles.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmPrintOut::TfrmPrintOut(TCore* AModules, QWidget* Parent) : QDialog(Parent), Modules(AModules) {
    setObjectName(QStringLiteral("frmPrintOut"));
    setWindowTitle(LngStr(QStringLiteral("Print")));
    labPrintOut = new QLabel(LngStr(QStringLiteral("Printout")), this);
    cboxPrintOuts = new QComboBox(this);
    cboxPrintOuts->setObjectName(QStringLiteral("cboxPrintOuts"));
    cboxPrintOuts->addItems(TPrintOut::Names());
    labPrintOut->setBuddy(cboxPrintOuts);

    grpPrinter = new QGroupBox(LngStr(QStringLiteral("Printer")), this);
    grpPrinter->setObjectName(QStringLiteral("grpPrinter"));
    cboxPrinters = new QComboBox(grpPrinter);
    cboxPrinters->setObjectName(QStringLiteral("cboxPrinters"));
    auto* labCopies = new QLabel(LngStr(QStringLiteral("Copies")), grpPrinter);
    spinCopies = new QSpinBox(grpPrinter);
    spinCopies->setObjectName(QStringLiteral("spinCopies"));
    spinCopies->setRange(1, 99);
    labCopies->setBuddy(spinCopies);
    btnSetup = new QPushButton(LngStr(QStringLiteral("Settings")), grpPrinter);
    btnSetup->setObjectName(QStringLiteral("btnSetup"));
    auto* printerGrid = new QGridLayout(grpPrinter);
    printerGrid->addWidget(cboxPrinters, 0, 0, 1, 3);
    printerGrid->addWidget(labCopies, 1, 0);
    printerGrid->addWidget(spinCopies, 1, 1);
    printerGrid->addWidget(btnSetup, 1, 2, Qt::AlignRight);
    printerGrid->setColumnStretch(2, 1);

    btnPrint = new QPushButton(LngStr(QStringLiteral("Print")), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setDefault(true);
    btnPreview = new QPushButton(LngStr(QStringLiteral("Preview")), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnCancel = new QPushButton(LngStr(QStringLiteral("Cancel")), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    StatusText = new QLabel(this);
    StatusText->setObjectName(QStringLiteral("StatusBar"));
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setTextVisible(false);
    Progress->setRange(0, 1);
    Progress->setValue(0);

    auto* choices = new QGridLayout;
    choices->addWidget(labPrintOut, 0, 0);
    choices->addWidget(cboxPrintOuts, 0, 1);
    choices->addWidget(grpPrinter, 1, 0, 1, 2);
    choices->setColumnStretch(1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnPreview);
    buttons->addWidget(btnCancel);
    buttons->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(choices, 1);
    body->addLayout(buttons);
    auto* status = new QHBoxLayout;
    status->addWidget(StatusText, 1);
    status->addWidget(Progress);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(status);
    ApplyVisualStyle(this, Modules->GetConfig()->GetStyle());
    // Whatever size the style and language give the controls, the window opens at least 436 by 193
    // pixels.
    resize(sizeHint().expandedTo(QSize(436, 193)));

    // The system's printers, then a PDF file; the one used last when it is still there.
    cboxPrinters->addItems(QPrinterInfo::availablePrinterNames());
    cboxPrinters->addItem(PdfEntry());
    cboxPrinters->setCurrentIndex(0);
    // findText returns -1 when the saved printer is no longer listed, leaving index 0 chosen: the
    // first system printer, or the PDF entry when there is none.
    const int last = cboxPrinters->findText(Modules->GetConfig()->GetLastPrinter());
    if (last >= 0)
        cboxPrinters->setCurrentIndex(last);
    // The combo's signal is connected only further down, so the choice made above is applied here
    // by hand: the QPrinter's name, and whether Settings and Copies are enabled.
    PrinterChosen();
    cboxPrintOuts->setCurrentIndex(0);

    // Each page's status shows here and lets the window handle a click on Cancel.
    StatusListener = new TAppStatusListener([this] {
        // With no status there is no text change, but events are pumped either way, so a Cancel
        // click or the close box reaches CancelClick or done while a print-out is generated.
        if (TAppStatus* s = Modules->GetStatusProvider()->GetStatus())
            StatusText->setText(s->GetFullDescr());
        QCoreApplication::processEvents();
    });
    // Paired with UnRegisterListener in the destructor; the pointer is kept only for that.
    Modules->GetStatusProvider()->RegisterListener(StatusListener);

    connect(cboxPrinters, &QComboBox::currentIndexChanged, this, &TfrmPrintOut::PrinterChosen);
    connect(btnSetup, &QPushButton::clicked, this, [this] {
        // Edits the page setup of the dialog's own QPrinter, so its layout feeds ChosenPage on the
        // next preview or print; Settings is disabled for the PDF entry.
        QPageSetupDialog setup(&Printer, this);
        setup.exec();
    });
    connect(btnPreview, &QPushButton::clicked, this, &TfrmPrintOut::PreviewClick);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmPrintOut::PrintClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmPrintOut::CancelClick);
}

TfrmPrintOut::~TfrmPrintOut() {
    // Unregistering stops the provider from calling a lambda that captures this after the window
    // is gone.
    if (StatusListener)
        Modules->GetStatusProvider()->UnRegisterListener(StatusListener);
}

QString TfrmPrintOut::PdfEntry() {
    return LngStr(QStringLiteral("Print to PDF file"));
}

void TfrmPrintOut::PreselectPrintOut(const QString& PrintOutName) {
    const int row = cboxPrintOuts->findText(PrintOutName, Qt::MatchExactly);
    if (row >= 0)
        cboxPrintOuts->setCurrentIndex(row);
}

bool TfrmPrintOut::PdfChosen() const {
    // Checks the position as well as the text, so a system printer that happens to bear the same
    // name as the PDF entry, listed above it, still counts as a printer.
    return cboxPrinters->currentText() == PdfEntry() &&
           cboxPrinters->currentIndex() == cboxPrinters->count() - 1;
}

void TfrmPrintOut::PrinterChosen() {
    // A PDF file has no printer settings and one copy.
    const bool pdf = PdfChosen();
    // For PDF the QPrinter keeps the last real printer's name; Print takes the PDF branch and does
    // not send to it.
    if (!pdf)
        Printer.setPrinterName(cboxPrinters->currentText());
    btnSetup->setEnabled(!pdf);
    spinCopies->setEnabled(!pdf);
}

std::unique_ptr<TPrintOut> TfrmPrintOut::MakePrintOut() {
    // Every call builds and generates anew, so preview and print each lay out the list from the
    // choices of that moment.
    auto printOut = std::make_unique<TPrintOut>(Modules->GetPrintSources());
    printOut->SetType(cboxPrintOuts->currentText());
    printOut->Initialize(ChosenPage(),
                         PdfChosen() ? TPrintOut::PdfResolution : Printer.resolution());
    printOut->Generate();
    return printOut;
}

QSize TfrmPrintOut::ChosenPage() const {
    // paintRectPixels gives the printable rectangle in device pixels at the given resolution: a
    // paint rect 190 mm wide at 600 dpi is 190 / 25.4 * 600 ≈ 4488 pixels wide.
    if (PdfChosen())
        return TPrintOut::PdfPageLayout().paintRectPixels(TPrintOut::PdfResolution).size();
    return Printer.pageLayout().paintRectPixels(Printer.resolution()).size();
}

void TfrmPrintOut::PreviewClick() {
    OrvStatus(LngStr(QStringLiteral("Creating print preview")));
    // Declared outside the block below, so the preview's non-owned pointer stays valid for its
    // whole exec.
    const std::unique_ptr<TPrintOut> printOut = MakePrintOut();
    bool print = false;
    {
        // The block destroys the preview window before any printing starts.
        TfrmPrintPreview preview(this, ChosenPage());
        ApplyVisualStyle(&preview, Modules->GetConfig()->GetStyle());
        preview.SetPrintOut(printOut.get());
        preview.exec();
        print = preview.GetDoPrint();
    }
    OrvStatus(QString());
    // Print from the preview takes the same path as the Print button, with the copies from the
    // spin box, and generates a new print-out.
    if (print)
        PrintClick();
}

void TfrmPrintOut::PrintClick() {
    Print(spinCopies->value());
}

void TfrmPrintOut::Print(int Copies) {
    QString pdfFile;
    if (PdfChosen()) {
        // The proposed file is the print-out's name with .pdf in the home folder; an empty answer
        // means the file dialog was cancelled.
        pdfFile = TDialogService::Instance().GetSaveFileName(
            LngStr(QStringLiteral("Print to PDF file")),
            QDir::home().filePath(cboxPrintOuts->currentText() + QStringLiteral(".pdf")),
            QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
        if (pdfFile.isEmpty())
            return; // the user thought better of it: the dialog stays
    }
    // Cancel is left out of this list, so it can still set Aborted during the run.
    for (QWidget* w : std::initializer_list<QWidget*>{grpPrinter, cboxPrintOuts, labPrintOut,
                                                      btnPrint, btnPreview})
        w->setEnabled(false);
    Printing = true;
    Aborted = false;
    // Printing is already true while MakePrintOut runs, so a Cancel or close pumped during layout
    // sets Aborted instead of closing the window.
    const std::unique_ptr<TPrintOut> printOut = MakePrintOut();
    // max keeps the range at least 0 to 1 for a print-out with no rows, since a range of 0 to 0
    // would turn the bar into a busy indicator.
    Progress->setRange(0, std::max(1, printOut->GetRowsTotal()));
    // Between pages: the progress, and a chance for Cancel.
    const auto proceed = [this](int RowsDone) {
        Progress->setValue(RowsDone);
        QCoreApplication::processEvents();
        // Returning false tells the print-out to stop; Aborted is set only by CancelClick or done.
        return !Aborted;
    };
    QString error;
    bool stopped = false;
    if (!pdfFile.isEmpty()) {
        error = printOut->PrintToPdf(pdfFile, proceed, &stopped);
    } else {
        // Copies apply only to the QPrinter; a PDF file is written once.
        Printer.setCopyCount(Copies);
        Printer.setDocName(GetAppName());
        stopped = !printOut->Print(Printer, proceed);
        // abort cancels the job already begun on the printer.
        if (stopped)
            Printer.abort();
    }
    // Cleared before the message and accept: with Printing still true, accept would reach done,
    // which would only set Aborted and leave the window open.
    Printing = false;
    // A stop with Aborted unset shows no message; a PDF error shows its error text.
    if (stopped && Aborted)
        TDialogService::Instance().ShowMessage(LngStr(QStringLiteral("Information")),
                                               LngStr(QStringLiteral("Printing aborted by user.")),
                                               TMsgKind::Information);
    else if (!error.isEmpty())
        TCore::ErrorMessage(LngStr(QStringLiteral("ErrorSave")), error);
    // The window closes after every attempted print, whether it finished, stopped or failed.
    accept();
}

void TfrmPrintOut::CancelClick() {
    // While pages are printed, Cancel stops after the page being drawn; the print then
    // closes the window.
    if (Printing) {
        Aborted = true;
        return;
    }
    reject();
}

void TfrmPrintOut::done(int Result) {
    if (Printing) { // the close box while printing stops the printing first
        Aborted = true;
        return;
    }
    // Saved on every real close, Cancel included, as the combo's shown text.
    Modules->GetConfig()->SetLastPrinter(cboxPrinters->currentText());
    QDialog::done(Result);
}
