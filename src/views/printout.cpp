/*
 * Lays out the outline or one of the lists as rows of texts and icons placed at width percentages,
 * then paints them page by page. SourceItems picks the items (the outline with depths, or a list
 * view's live rows), Initialize derives the page geometry from the page size and item count, and
 * Generate builds the rows. PrintPage paints one page's slice of those rows with its header and
 * footer, while Print and PrintToPdf walk the pages in order. Initialize must run before any page
 * is painted, and Generate before any row appears. Names and the string SetType match print-outs
 * through the one key table.
 */
#include "views/printout.h"

#include "i18n/languagesengine.h"
#include "model/contexts.h"
#include "model/task.h"
#include "model/tasks.h"
#include "platform/appinfo.h"
#include "platform/appstatus.h"
#include "views/iconprovider.h"
#include "views/markuplistmodel.h"
#include "views/orvview.h"

#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace {

// The print-outs by their name keys, in the order the print dialog lists them.
struct TNamedType {
    const char* Key;
    TPrintOutType Type;
};
constexpr TNamedType NamedTypes[] = {{"Outline", ptOutline},   {"To do", ptToDo},
                                     {"Projects", ptProjects}, {"Goals", ptGoals},
                                     {"Ideas", ptIdeas},       {"Done", ptDone}};

// An icon shows unless it is blank, and a text unless it is empty. PrintPage uses this to find
// where the next visible object begins, so an empty date or a blank icon leaves its room to the
// text before it.
bool Shows(const TPrintOutObject& Object) {
    return Object.ObjectType == poIcon ? Object.IconType != icBlank : !Object.Text.isEmpty();
}

} // namespace

TPrintOut::TPrintOut(const TPrintSources& ASources) : Sources(ASources) {}

QStringList TPrintOut::Names() {
    QStringList names;
    for (const TNamedType& named : NamedTypes)
        names << LngStr(QString::fromLatin1(named.Key));
    return names;
}

bool TPrintOut::SetType(const QString& Value) {
    // The string is kept as the title even when no key matches; the type then stays as it was and
    // false is returned.
    PrintoutTypeStr = Value;
    for (const TNamedType& named : NamedTypes)
        if (Value == LngStr(QString::fromLatin1(named.Key))) {
            PrintOutType = named.Type;
            return true;
        }
    return false;
}

void TPrintOut::SetType(TPrintOutType Value) {
    PrintOutType = Value;
    // Only an empty title is filled in, so a title already set stays even when it names another
    // type.
    if (PrintoutTypeStr.isEmpty())
        for (const TNamedType& named : NamedTypes)
            if (named.Type == Value)
                PrintoutTypeStr = LngStr(QString::fromLatin1(named.Key));
}

TOrvView* TPrintOut::SourceView() const {
    switch (PrintOutType) {
    case ptToDo:
        return Sources.ToDo;
    case ptDone:
        return Sources.Done;
    case ptGoals:
        return Sources.Goals;
    case ptProjects:
        return Sources.Projects;
    case ptIdeas:
        return Sources.Ideas;
    case ptOutline:
        break;
    }
    return nullptr;
}

std::vector<std::pair<const TTask*, int>> TPrintOut::SourceItems() const {
    std::vector<std::pair<const TTask*, int>> items;
    // Without items the outline yields no rows, which Initialize still turns into one empty page.
    if (PrintOutType == ptOutline) {
        if (Sources.Tasks)
            for (const auto& [task, depth] : Sources.Tasks->OutlineOrder())
                items.emplace_back(task, depth);
        return items;
    }
    if (const TOrvView* view = SourceView()) {
        const TMarkupListModel* rows = view->GetRows();
        // Only live rows are taken, each row's data read as the item it shows, all at depth 0.
        for (int i = 0; i < rows->LiveRowCount(); ++i)
            items.emplace_back(static_cast<const TTask*>(rows->RowAt(i)->GetData()), 0);
    }
    return items;
}

void TPrintOut::Initialize(QSize PagePixels, int DotsPerInch) {
    Page = PagePixels;
    Dpi = std::max(1, DotsPerInch);
    // E.g. a page 6543 pixels high leaves 6543 - 20 - 200 - 200 - 20 = 6103 pixels for rows.
    PrintAreaHeight = Page.height() - TopMargin - HeaderHeight - FooterHeight - BottomMargin;
    RowsTotal = int(SourceItems().size());
    // Rounded rather than floored, and never below one: 6103 / 100 = 61.03 gives 61 rows a page.
    RowsOnPage = std::max(1, int(std::lround(double(PrintAreaHeight) / RowHeight)));
    // Ceiling division with at least one page: 130 rows at 61 a page give (130 + 60) / 61 = 3
    // pages, and no rows give 1.
    PagesTotal = std::max(1, (RowsTotal + RowsOnPage - 1) / RowsOnPage);
}

void TPrintOut::Generate() {
    Rows.clear();
    for (const auto& [task, depth] : SourceItems()) {
        TPrintOutRow& row = Rows.emplace_back();
        const auto text = [&row](int Position, const QString& Text) {
            TPrintOutObject& o = row.AddObject();
            o.LeftPosition = Position;
            o.ObjectType = poText;
            o.Text = Text;
        };
        const auto icon = [&row](int Position, TIconType Icon) {
            TPrintOutObject& o = row.AddObject();
            o.LeftPosition = Position;
            o.ObjectType = poIcon;
            o.IconType = Icon;
        };
        const bool area = task->GetTaskType() == ttArea;
        const int children = int(task->GetChildren().size());
        switch (PrintOutType) {
        case ptOutline: {
            // Each outline level indents by 3 percent; areas get no check box but keep their icon
            // and name at that indent.
            const int d = depth * 3;
            if (!area)
                icon(d, icUnchecked);
            icon(d + 2, task->GetIconType());
            text(d + 4, task->GetName());
            break;
        }
        case ptToDo: {
            icon(0, icUnchecked);
            text(3, task->GetName());
            const TAccomplishType accomplish = task->GetAccomplishType();
            // Only routine and due-date items show a date; an empty text is not shown, so the name
            // runs on to the context column or the margin.
            const bool dated = accomplish == atRoutinely || accomplish == atDueDate;
            text(75, dated ? task->GetNextDateStr() : QString());
            icon(82, accomplish == atRoutinely ? icRegular : icBlank);
            const TOrvContext* context =
                Sources.Contexts ? Sources.Contexts->GetContext(task->GetContextID()) : nullptr;
            text(85, context ? context->GetName() : QString());
            break;
        }
        case ptDone:
            if (!area)
                icon(0, icChecked);
            icon(2, task->GetIconType());
            text(4, task->GetName());
            break;
        case ptGoals:
        case ptProjects:
            // Projects always get a check box; goals get one only when they are not areas.
            if (!area || PrintOutType == ptProjects)
                icon(0, icUnchecked);
            icon(2, task->GetIconType());
            text(4, task->GetName());
            text(90, QString::number(children));
            break;
        case ptIdeas:
            if (!area)
                icon(0, icUnchecked);
            icon(2, task->GetIconType());
            text(4, task->GetName());
            break;
        }
    }
}

QString TPrintOut::FooterText(int PageNo) const {
    return LngStr(QStringLiteral("Page")) + QLatin1Char(' ') + QString::number(PageNo) +
           QLatin1Char(' ') + LngStr(QStringLiteral("from")) + QLatin1Char(' ') +
           QString::number(PagesTotal);
}

void TPrintOut::DrawIcon(QPainter& Painter, TIconType Icon, int X, int Y) const {
    if (!Sources.Icons || Icon == icBlank)
        return;
    // About 0.2 mm for each of the icon's 16 pixels: rendered at that size from the icon's
    // drawing, so that it stays sharp on paper.
    const int factor = std::max(1, int(std::lround(Dpi / 25.4 / 5)));
    const QPixmap image = Sources.Icons->GetIconBitmap(Icon, factor);
    const int side = 16 * factor;
    // Centred in the row: an 80-pixel icon in a 100-pixel row starts 10 pixels down.
    Painter.drawPixmap(QRect(X, Y + (RowHeight - side) / 2, side, side), image);
}

void TPrintOut::PrintPage(QPainter& Painter, int PageNo) const {
    OrvStatus(LngStr(QStringLiteral("Printing page")) + QLatin1Char(' ') + QString::number(PageNo) +
              QLatin1Char(' ') + LngStr(QStringLiteral("from")) + QLatin1Char(' ') +
              QString::number(PagesTotal) + QStringLiteral(" ..."));
    Painter.save();
    Painter.setPen(Qt::black);
    // Text of about 8 points on the page, never taller than a row leaves room for.
    QFont font = Painter.font();
    // At 600 dpi 8 points are 67 pixels, capped at 60 by six tenths of the row; the title adds
    // round(33.3) = 33 for 93.
    font.setPixelSize(std::max(1, std::min(int(std::lround(8.0 * Dpi / 72)), RowHeight * 6 / 10)));
    QFont title = font;
    title.setBold(true);
    title.setPixelSize(font.pixelSize() + int(std::lround(4.0 * Dpi / 72)));

    const int width = Page.width();
    Painter.setFont(title);
    Painter.drawText(QRect(LeftMargin, TopMargin, width - LeftMargin - RightMargin, HeaderHeight),
                     Qt::AlignLeft | Qt::AlignTop, PrintoutTypeStr);

    Painter.setFont(font);
    // The footer box starts 15 pixels below the print area and is 15 pixels shorter, so it ends at
    // the bottom margin.
    const int footerY = TopMargin + HeaderHeight + PrintAreaHeight + 15;
    const QRect footer(LeftMargin, footerY, width - 2 * LeftMargin, FooterHeight - 15);
    Painter.drawText(footer, Qt::AlignLeft | Qt::AlignTop, FooterText(PageNo));
    Painter.drawText(footer, Qt::AlignRight | Qt::AlignTop,
                     GetAppName() + QLatin1Char(' ') + GetAppVersion());

    const int printable = width - LeftMargin - RightMargin;
    const auto xOf = [&](int Percent) {
        // 75 percent of a 4460-pixel printable width puts an object at 20 + 1 + 3345 = 3366.
        return LeftMargin + 1 + int(std::lround(Percent / 100.0 * printable));
    };
    const QFontMetrics metrics(font, Painter.device());
    const int first = (PageNo - 1) * RowsOnPage;
    // With 61 rows a page, page 2 draws rows 61 to 121, or up to the last row on a shorter final
    // page.
    const int last = std::min(PageNo * RowsOnPage, int(Rows.size())) - 1;
    for (int r = first; r <= last; ++r) {
        const int y = TopMargin + HeaderHeight + (r - first) * RowHeight;
        const std::vector<TPrintOutObject>& objects = Rows[size_t(r)].Objects;
        for (size_t i = 0; i < objects.size(); ++i) {
            const TPrintOutObject& o = objects[i];
            const int x = xOf(o.LeftPosition);
            if (o.ObjectType == poIcon) {
                DrawIcon(Painter, o.IconType, x, y);
            } else if (o.ObjectType == poText && !o.Text.isEmpty()) {
                // A text ends where the next thing shown begins, so that columns never
                // overlap.
                int right = width - RightMargin;
                for (size_t j = i + 1; j < objects.size(); ++j)
                    if (Shows(objects[j])) {
                        // A 10-pixel gap is kept before the next visible object; without one the
                        // text may reach the right margin.
                        right = xOf(objects[j].LeftPosition) - 10;
                        break;
                    }
                const int room = std::max(0, right - x);
                Painter.drawText(QRect(x, y, room, RowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                                 metrics.elidedText(o.Text, Qt::ElideRight, room));
            }
        }
    }
    Painter.restore();
}

bool TPrintOut::Print(QPagedPaintDevice& Device, const std::function<bool(int RowsDone)>& Proceed) {
    QPainter painter;
    if (!painter.begin(&Device))
        return false;
    bool complete = true;
    for (int page = 1; page <= PagesTotal; ++page) {
        if (page > 1) {
            // Asked only between pages, with the rows of the pages already drawn: before page 3 at
            // 61 a page that is 122, capped at the row total.
            if (Proceed && !Proceed(std::min(RowsTotal, (page - 1) * RowsOnPage))) {
                complete = false;
                break;
            }
            Device.newPage();
        }
        PrintPage(painter, page);
    }
    painter.end();
    // The status is cleared whether or not every page was drawn.
    OrvStatus(QString());
    return complete;
}

QPageLayout TPrintOut::PdfPageLayout() {
    return QPageLayout(QLocale().measurementSystem() == QLocale::ImperialUSSystem
                           ? QPageSize(QPageSize::Letter)
                           : QPageSize(QPageSize::A4),
                       QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

QString TPrintOut::PrintToPdf(const QString& FileName,
                              const std::function<bool(int RowsDone)>& Proceed, bool* Stopped) {
    if (Stopped)
        *Stopped = false;
    // Written through a save file, which replaces the target only when committed.
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QPdfWriter writer(&file);
    writer.setResolution(PdfResolution);
    writer.setPageLayout(PdfPageLayout());
    writer.setTitle(PrintoutTypeStr);
    writer.setCreator(GetAppName() + QLatin1Char(' ') + GetAppVersion());
    // The geometry follows the writer's page, so counts from any earlier Initialize are replaced.
    Initialize(QSize(writer.width(), writer.height()), writer.resolution());
    // Rows already generated are kept; only a print-out without rows builds them here.
    if (Rows.empty())
        Generate();
    if (!Print(writer, Proceed)) {
        // A stopped print drops the partial file and returns no error text; only Stopped tells of
        // it.
        file.cancelWriting();
        if (Stopped)
            *Stopped = true;
        return QString();
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}
