#pragma once

#include <QDialog>
#include <QImage>

class QAction;
class QLabel;
class QScrollArea;
class QSpinBox;
class TPrintOut;

// One page of a print-out at a time, as a picture 800 pixels wide, with first, previous,
// next and last page; Print closes it asking the print dialog to print.
class TfrmPrintPreview : public QDialog {
    Q_OBJECT
public:
    static constexpr int PictureWidth = 800;

    TfrmPrintPreview(QWidget* Parent, QSize PagePixels);

    // The print-out shown (not owned), from its first page.
    void SetPrintOut(TPrintOut* Value);
    bool GetDoPrint() const { return DoPrint; }
    int GetPage() const;
    // Shows a page (clamped to the print-out's pages).
    void SetPage(int Value);
    const QImage& GetPicture() const { return Picture; }

    QAction* btnPrint = nullptr;
    QAction* btnFirst = nullptr;
    QAction* btnPrevious = nullptr;
    QAction* btnNext = nullptr;
    QAction* btnLast = nullptr;
    QSpinBox* spinPage = nullptr;

private:
    void DrawPage();
    void AdjustControls();

    TPrintOut* PrintOut = nullptr;
    QSize Page;
    double ZoomRatio = 1;
    QImage Picture;
    QLabel* PreviewImage = nullptr;
    QScrollArea* Scroll = nullptr;
    bool DoPrint = false;
};
