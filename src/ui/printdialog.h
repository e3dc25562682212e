#pragma once

#include <QDialog>
#include <QPrinter>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class TAppStatusListener;
class TCore;
class TPrintOut;

// Chooses the print-out (the outline or a list), the printer (the system's printers and a
// PDF file) and the copies; previews and prints. While pages are printed the window stays
// responsive, so that Cancel stops the printing between pages.
class TfrmPrintOut : public QDialog {
    Q_OBJECT
public:
    TfrmPrintOut(TCore* AModules, QWidget* Parent = nullptr);
    ~TfrmPrintOut() override;

    // Selects the print-out of that name in the language of the moment, if there is one.
    void PreselectPrintOut(const QString& PrintOutName);
    // The printers' entry that writes a PDF file.
    static QString PdfEntry();
    bool IsPrinting() const { return Printing; }

    QComboBox* cboxPrintOuts = nullptr;
    QComboBox* cboxPrinters = nullptr;
    QSpinBox* spinCopies = nullptr;
    QPushButton* btnSetup = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnCancel = nullptr;
    QLabel* StatusText = nullptr;
    QProgressBar* Progress = nullptr;

protected:
    void done(int Result) override;

private:
    void PrinterChosen();
    void PreviewClick();
    void PrintClick();
    void CancelClick();
    void Print(int Copies);
    bool PdfChosen() const;
    // The printable part of the chosen printer's page, in its pixels.
    QSize ChosenPage() const;
    // A fresh print-out of the chosen list, laid out on the page of the chosen printer.
    std::unique_ptr<TPrintOut> MakePrintOut();

    TCore* Modules;
    QGroupBox* grpPrinter = nullptr;
    QLabel* labPrintOut = nullptr;
    QPrinter Printer{QPrinter::HighResolution};
    TAppStatusListener* StatusListener = nullptr; // owned by the status provider
    bool Printing = false;
    bool Aborted = false;
};
