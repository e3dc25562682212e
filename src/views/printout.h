#pragma once

#include "model/icontype.h"

#include <QPageLayout>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class TContexts;
class TIconProvider;
class TOrvView;
class TTasks;

enum TPrintOutType { ptOutline, ptToDo, ptDone, ptGoals, ptProjects, ptIdeas };
enum TPrintOutObjectType { poText, poIcon, poImage, poRectangle, poLine };

// One thing on a print-out row: a text or an icon, placed at a percentage of the width
// between the side margins.
struct TPrintOutObject {
    int LeftPosition = 0;
    TPrintOutObjectType ObjectType = poText;
    QString Text;
    TIconType IconType = icBlank;
};

struct TPrintOutRow {
    std::vector<TPrintOutObject> Objects;
    TPrintOutObject& AddObject() { return Objects.emplace_back(); }
};

// What a print-out reads: the items and contexts, and the list views whose rows (in the
// order the window shows them) are printed.
struct TPrintSources {
    const TTasks* Tasks = nullptr;
    const TContexts* Contexts = nullptr;
    const TIconProvider* Icons = nullptr;
    TOrvView* ToDo = nullptr;
    TOrvView* Done = nullptr;
    TOrvView* Goals = nullptr;
    TOrvView* Projects = nullptr;
    TOrvView* Ideas = nullptr;
};

// Turns the outline or one list into pages of equal row count, each with a title header and
// a page-number footer. Every length is in pixels of the printed page; one paint routine
// draws a page on a printer, a PDF file or (scaled by the painter) a preview picture. One
// print-out serves one print or one preview.
class TPrintOut {
public:
    static constexpr int RowHeight = 100;
    static constexpr int LeftMargin = 20;
    static constexpr int RightMargin = 20;
    static constexpr int TopMargin = 20;
    static constexpr int BottomMargin = 20;
    static constexpr int HeaderHeight = 200;
    static constexpr int FooterHeight = 200;

    explicit TPrintOut(const TPrintSources& ASources);

    // The print-outs' names in the language of the moment, in the order of TPrintOutType's
    // dialog rows: Outline, To do, Projects, Goals, Ideas, Done.
    static QStringList Names();
    // By its name in the language of the moment; false when no print-out has that name.
    bool SetType(const QString& Value);
    void SetType(TPrintOutType Value);
    TPrintOutType GetType() const { return PrintOutType; }
    QString GetTitle() const { return PrintoutTypeStr; }

    // The page the rows go on: its size in device pixels and its resolution. Sets the
    // geometry (the print area, rows on a page, pages) for the rows the source has now.
    void Initialize(QSize PagePixels, int DotsPerInch);
    // One row for every row of the source, in its order.
    void Generate();

    int GetPagesTotal() const { return PagesTotal; }
    int GetRowsOnPage() const { return RowsOnPage; }
    int GetRowsTotal() const { return RowsTotal; }
    int GetPrintAreaHeight() const { return PrintAreaHeight; }
    const std::vector<TPrintOutRow>& GetRows() const { return Rows; }
    // The footer's left text of a page: "Page 2 from 5".
    QString FooterText(int PageNo) const;

    // Draws page PageNo (from 1) in page pixels, announcing it in the status.
    void PrintPage(QPainter& Painter, int PageNo) const;
    // Draws every page on Device. Before each page after the first, Proceed is asked (with
    // the number of rows drawn so far); false stops the printing. Returns whether every page
    // was drawn.
    bool Print(QPagedPaintDevice& Device, const std::function<bool(int RowsDone)>& Proceed = {});
    // Writes every page as a PDF file of the regional paper size (A4, or Letter in the US) at
    // 600 dots per inch; the print-out is initialised for that page first. The file is put in
    // place only when it is complete: a stopped print or a write error leaves what was there.
    // The error text, or empty on success; Stopped tells that Proceed stopped it.
    // The page of PDF print-outs: the regional paper size with 10 mm margins, at 600 dots per
    // inch.
    static QPageLayout PdfPageLayout();
    static constexpr int PdfResolution = 600;
    QString PrintToPdf(const QString& FileName,
                       const std::function<bool(int RowsDone)>& Proceed = {},
                       bool* Stopped = nullptr);

private:
    // The source rows' items, in order, with their depth in the outline.
    std::vector<std::pair<const class TTask*, int>> SourceItems() const;
    TOrvView* SourceView() const;
    void DrawIcon(QPainter& Painter, TIconType Icon, int X, int Y) const;

    TPrintSources Sources;
    TPrintOutType PrintOutType = ptOutline;
    QString PrintoutTypeStr;
    QSize Page;
    int Dpi = 600;
    int PagesTotal = 1;
    int RowsOnPage = 1;
    int RowsTotal = 0;
    int PrintAreaHeight = 0;
    std::vector<TPrintOutRow> Rows;
};
