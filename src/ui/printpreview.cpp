/*
 * Renders one page of a TPrintOut at a time into an 800-pixel-wide image shown in a scroll area,
 * with toolbar actions to move between pages and to ask for printing. The constructor fixes the
 * image size and ZoomRatio from the page size in printer pixels; SetPrintOut sets the page range
 * and draws page 1. Page changes go through the spin box: the actions call SetPage, which clamps
 * and sets its value, and its valueChanged signal updates the buttons and redraws. DoPrint is the
 * result the caller reads after exec.
 */
#include "ui/printpreview.h"

#include "i18n/languagesengine.h"
#include "views/printout.h"
#include "widgets/themeicon.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

TfrmPrintPreview::TfrmPrintPreview(QWidget* Parent, QSize PagePixels)
    : QDialog(Parent), Page(PagePixels) {
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(LngStr(QStringLiteral("Preview")));
    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("AdvPanel1"));
    const auto button = [this, tools](const char* Name, const char* Theme,
                                      QStyle::StandardPixmap Fallback, const QString& Hint) {
        return AddNamedToolAction(tools, Name, ThemeIcon(this, Theme, Fallback), Hint);
    };
    btnPrint =
        AddNamedToolAction(tools, "btnPrint",
                           QIcon::fromTheme(QStringLiteral("document-print"),
                                            QIcon(QStringLiteral(":/icons/toolbar/print.svg"))),
                           LngStr(QStringLiteral("Print")));
    // Only Print shows its caption beside the icon; the navigation actions stay icon-only.
    tools->widgetForAction(btnPrint)->setProperty("toolButtonStyle",
                                                  int(Qt::ToolButtonTextBesideIcon));
    tools->addSeparator();
    btnFirst = button("btnFirst", "go-first", QStyle::SP_MediaSkipBackward, QString());
    btnPrevious = button("btnPrevious", "go-previous", QStyle::SP_ArrowLeft, QString());
    spinPage = new QSpinBox(tools);
    spinPage->setObjectName(QStringLiteral("spinPage"));
    spinPage->setMinimum(1);
    tools->addWidget(spinPage);
    btnNext = button("btnNext", "go-next", QStyle::SP_ArrowRight, QString());
    btnLast = button("btnLast", "go-last", QStyle::SP_MediaSkipForward, QString());
    btnFirst->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
    btnPrevious->setShortcut(QKeySequence(Qt::Key_PageUp));
    btnNext->setShortcut(QKeySequence(Qt::Key_PageDown));
    btnLast->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_End));

    // The page as large as the printer's, scaled to 800 pixels wide.
    const int height = Page.width() > 0
                           ? int(std::lround(double(Page.height()) / Page.width() * PictureWidth))
                           : PictureWidth;
    // Example: a page of 4800 by 6800 pixels gives round(6800 / 4800 * 800) = 1133 rows; a page
    // with no width gives a square 800 by 800, and max keeps at least one row.
    Picture = QImage(PictureWidth, std::max(1, height), QImage::Format_RGB32);
    // The factor from page pixels to picture pixels, taken from the heights: 6800 / 1133 ≈ 6.002
    // in the example above; DrawPage scales by its inverse, and a page with no height gives 1.
    ZoomRatio = Page.height() > 0 ? double(Page.height()) / Picture.height() : 1;
    PreviewImage = new QLabel;
    PreviewImage->setObjectName(QStringLiteral("PreviewImage"));
    // The label is as large as the picture, so the scroll area scrolls over it instead of
    // shrinking it.
    PreviewImage->setFixedSize(Picture.size());
    Scroll = new QScrollArea(this);
    Scroll->setObjectName(QStringLiteral("AdvScrollBox1"));
    Scroll->setWidget(PreviewImage);
    Scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Scroll->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(Scroll, 1);
    // Room for the 800-pixel picture plus 50; the first height is capped at 700, so a tall page
    // opens with the scroll bar, which is always shown.
    setMinimumSize(Picture.width() + 50, tools->sizeHint().height() + 300);
    resize(Picture.width() + 50 + Scroll->verticalScrollBar()->sizeHint().width(),
           std::min(Picture.height() + 50, 700));

    connect(btnPrint, &QAction::triggered, this, [this] {
        // Set before accept, so GetDoPrint reads true once exec returns.
        DoPrint = true;
        accept();
    });
    connect(btnFirst, &QAction::triggered, this, [this] { SetPage(1); });
    // Stepping past either end does nothing: SetPage clamps, and a value that does not change
    // emits no signal.
    connect(btnPrevious, &QAction::triggered, this, [this] { SetPage(GetPage() - 1); });
    connect(btnNext, &QAction::triggered, this, [this] { SetPage(GetPage() + 1); });
    connect(btnLast, &QAction::triggered, this, [this] { SetPage(spinPage->maximum()); });
    // The one place where a page change redraws, whether it came from typing in the spin box or
    // from an action.
    connect(spinPage, &QSpinBox::valueChanged, this, [this] {
        AdjustControls();
        DrawPage();
    });
}

void TfrmPrintPreview::SetPrintOut(TPrintOut* Value) {
    PrintOut = Value;
    // Blocked so setMaximum and setValue do not each redraw; the redraw is done once below, which
    // also covers a value already at 1, when no signal would come.
    const QSignalBlocker blocker(spinPage);
    // No print-out gives a single page.
    spinPage->setMaximum(PrintOut ? PrintOut->GetPagesTotal() : 1);
    spinPage->setValue(1);
    DoPrint = false;
    AdjustControls();
    DrawPage();
}

int TfrmPrintPreview::GetPage() const {
    return spinPage->value();
}

void TfrmPrintPreview::SetPage(int Value) {
    // With 5 pages, SetPage(0) shows page 1 and SetPage(7) shows page 5.
    spinPage->setValue(std::clamp(Value, 1, spinPage->maximum()));
}

void TfrmPrintPreview::AdjustControls() {
    const int page = GetPage();
    const int last = spinPage->maximum();
    btnFirst->setEnabled(page > 1);
    btnPrevious->setEnabled(page > 1);
    btnNext->setEnabled(page < last);
    btnLast->setEnabled(page < last);
    // The spin box is disabled for a one-page print-out.
    spinPage->setEnabled(last > 1);
}

void TfrmPrintPreview::DrawPage() {
    // Without a print-out the picture stays a blank white page.
    Picture.fill(Qt::white);
    if (PrintOut) {
        // The same drawing as on paper, scaled down to the picture.
        QPainter painter(&Picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The print-out draws in page pixels; scaling by 1/ZoomRatio maps a 6800-pixel page height
        // onto the 1133 picture rows.
        painter.scale(1 / ZoomRatio, 1 / ZoomRatio);
        PrintOut->PrintPage(painter, GetPage());
    }
    PreviewImage->setPixmap(QPixmap::fromImage(Picture));
}
