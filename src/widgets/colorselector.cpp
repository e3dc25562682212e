/*
 * A drop-down colour button whose menu holds a default entry, a grid of palette swatch buttons and
 * a free-choice entry. Each of these leads to ChooseEntry by index: 0 is the default, 1..40 the
 * palette, 41 the free choice. Choose stores the colour, repaints the swatch and emits ColorChosen
 * only when the colour differs from the shown one. Colours move in the stored 0x00BBGGRR form and
 * are turned into QColor by ToQColor and back by FromQColor.
 */
#include "widgets/colorselector.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidgetAction>

namespace {

// Eight columns of five rows: greys and the basic hues, then lighter and darker shades.
constexpr QRgb Palette[TColorSelector::PaletteSize] = {
    0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333399, 0x333333,
    0x800000, 0xFF6600, 0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080,
    0xFF0000, 0xFF9900, 0x99CC00, 0x339966, 0x33CCCC, 0x3366FF, 0x800080, 0x969696,
    0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF, 0x993366, 0xC0C0C0,
    0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF};

// A 16×16 icon filled with Color and framed in dark grey. The frame ends at 15, so its one-pixel
// pen stays inside the pixmap.
QIcon swatch(const QColor& Color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

} // namespace

TColorSelector::TColorSelector(qint32 ADefaultColor, QWidget* Parent)
    : QToolButton(Parent), DefaultColor(ADefaultColor), Color(ADefaultColor),
      Menu(new QMenu(this)) {
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setMenu(Menu);
    // Entry 0 of ChooseEntry. Its caption stays empty until SetDefaultCaption is called.
    DefaultEntry = Menu->addAction(QString(), this, [this] { ChooseEntry(0); });
    DefaultEntry->setObjectName(QStringLiteral("entryDefault"));
    // The palette as a grid of small buttons inside the menu.
    auto* grid = new QWidget(Menu);
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(2);
    layout->setContentsMargins(4, 2, 4, 2);
    for (int i = 0; i < PaletteSize; ++i) {
        auto* button = new QToolButton(grid);
        button->setObjectName(QStringLiteral("entryColor%1").arg(i + 1));
        button->setAutoRaise(true);
        button->setIcon(swatch(ToQColor(PaletteColor(i))));
        // The menu is closed first because the click lands on a button inside the menu, not on a
        // menu action. Palette index i is entry i + 1.
        connect(button, &QToolButton::clicked, this, [this, i] {
            Menu->close();
            ChooseEntry(i + 1);
        });
        // Eight buttons per row. Index 13 goes to row 1, column 5, and the 40 colours fill five
        // rows.
        layout->addWidget(button, i / 8, i % 8);
    }
    auto* gridAction = new QWidgetAction(Menu);
    gridAction->setDefaultWidget(grid);
    Menu->addAction(gridAction);
    MoreEntry = Menu->addAction(QString(), this, [this] { ChooseEntry(EntryCount - 1); });
    MoreEntry->setObjectName(QStringLiteral("entryMoreColors"));
    // The dialog is parented to the button's window. SetFreeColorChooser can replace this
    // callback.
    FreeColorChooser = [this](const QColor& Initial) {
        return QColorDialog::getColor(Initial, window());
    };
    UpdateSwatch();
}

qint32 TColorSelector::PaletteColor(int Index) {
    const QRgb rgb = Palette[Index];
    return FromQColor(QColor(rgb));
}

QColor TColorSelector::ToQColor(qint32 Value) {
    return ToQColor(Value, QPalette());
}

QColor TColorSelector::ToQColor(qint32 Value, const QPalette& Colors) {
    const quint32 v = quint32(Value);
    // With the top byte clear, the value is a plain colour in the 0x00BBGGRR form. For example,
    // 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    if (!(v & 0xFF000000u))
        return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
    // System colours by their number, as the palette's roles of the same purpose.
    switch (v & 0xFF) {
    case 1:  // desktop
    case 2:  // active caption
    case 13: // selection
    case 26: // hot-tracked item
        return Colors.color(QPalette::Highlight);
    case 5: // window background
        return Colors.color(QPalette::Base);
    case 6:  // window frame
    case 16: // button shadow
        return Colors.color(QPalette::Dark);
    case 7:  // menu text
    case 8:  // window text
    case 9:  // caption text
    case 19: // inactive caption text
        return Colors.color(QPalette::WindowText);
    case 14: // selected text
        return Colors.color(QPalette::HighlightedText);
    case 17: // grey text
        return Colors.color(QPalette::PlaceholderText);
    case 18: // button text
        return Colors.color(QPalette::ButtonText);
    case 20: // 3-D highlight
        return Colors.color(QPalette::Light);
    case 21: // 3-D dark shadow
        return Colors.color(QPalette::Shadow);
    case 22: // 3-D light
        return Colors.color(QPalette::Midlight);
    case 23: // tooltip text
        return Colors.color(QPalette::ToolTipText);
    case 24: // tooltip background
        return Colors.color(QPalette::ToolTipBase);
    case 3:  // inactive caption
    case 4:  // menu background
    case 15: // button face
        return Colors.color(QPalette::Button);
    // Any system number not listed above falls back to the window colour.
    default:
        return Colors.color(QPalette::Window);
    }
}

// This is the inverse of the plain branch of ToQColor: red goes in the low byte and blue in the
// third. The top byte stays zero, so the result is never read as a system colour. Alpha is
// dropped.
qint32 TColorSelector::FromQColor(const QColor& Value) {
    return qint32(quint32(Value.red()) | (quint32(Value.green()) << 8) |
                  (quint32(Value.blue()) << 16));
}

void TColorSelector::SetColor(qint32 Value) {
    Color = Value;
    UpdateSwatch();
}

void TColorSelector::SetDefaultCaption(const QString& Value) {
    DefaultEntry->setText(Value);
    DefaultEntry->setToolTip(Value);
}

void TColorSelector::SetMoreColorsCaption(const QString& Value) {
    MoreEntry->setText(Value);
    MoreEntry->setToolTip(Value);
}

// Indices out of range still resolve. Zero or below takes the default; anything above 40 takes the
// free choice, which does nothing without a chooser.
void TColorSelector::ChooseEntry(int Index) {
    if (Index <= 0) {
        Choose(DefaultColor);
    } else if (Index <= PaletteSize) {
        Choose(PaletteColor(Index - 1));
    } else if (FreeColorChooser) {
        // The chooser starts from the shown colour. An invalid answer, as from a cancelled dialog,
        // changes nothing.
        const QColor chosen = FreeColorChooser(ToQColor(Color));
        if (chosen.isValid())
            Choose(FromQColor(chosen));
    }
}

void TColorSelector::Choose(qint32 Value) {
    // Choosing the shown colour again neither repaints nor emits.
    if (Value == Color)
        return;
    SetColor(Value);
    emit ColorChosen(Value);
}

void TColorSelector::UpdateSwatch() {
    setIcon(swatch(ToQColor(Color)));
}
