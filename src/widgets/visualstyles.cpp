#include "widgets/visualstyles.h"

#include <QMenuBar>
#include <QPalette>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>

namespace {

// In the order of TVisualStyle.
const TSchemeColours Schemes[] = {
    // Office 2007 Luna: pale blue chrome, a deep blue selection.
    {QColor(0xDD, 0xE8, 0xF5), QColor(0xE3, 0xEF, 0xFF), QColor(0xC4, 0xDA, 0xF6),
     QColor(0x15, 0x42, 0x8B), QColor(0x2F, 0x6C, 0xB5), Qt::white},
    // Office 2007 Obsidian: dark chrome with light text.
    {QColor(0xD6, 0xD6, 0xD6), QColor(0x5A, 0x5A, 0x5A), QColor(0x2E, 0x2E, 0x2E),
     QColor(0xF2, 0xF2, 0xF2), QColor(0x3A, 0x3A, 0x3A), Qt::white},
    // Office 2007 Silver.
    {QColor(0xE9, 0xEC, 0xF0), QColor(0xF5, 0xF6, 0xF8), QColor(0xD2, 0xD7, 0xDF),
     QColor(0x2B, 0x2E, 0x33), QColor(0x4A, 0x5A, 0x70), Qt::white},
    // Office 2003 Blue.
    {QColor(0xD8, 0xE6, 0xF8), QColor(0xC3, 0xDA, 0xF9), QColor(0x8E, 0xB3, 0xE7),
     QColor(0x0A, 0x24, 0x6A), QColor(0x1F, 0x4E, 0x9A), Qt::white},
    // Office 2003 Olive.
    {QColor(0xEC, 0xEE, 0xD8), QColor(0xE4, 0xE6, 0xC7), QColor(0xB7, 0xC5, 0x8F),
     QColor(0x2F, 0x3B, 0x12), QColor(0x5B, 0x6B, 0x2A), Qt::white},
    // Office 2003 Classic: the grey of the classic desktop.
    {QColor(0xD4, 0xD0, 0xC8), QColor(0xE6, 0xE3, 0xDD), QColor(0xC8, 0xC4, 0xBB),
     QColor(0x00, 0x00, 0x00), QColor(0x0A, 0x24, 0x6A), Qt::white},
    // Whidbey: warm beige.
    {QColor(0xF0, 0xEE, 0xE2), QColor(0xF7, 0xF6, 0xEF), QColor(0xD8, 0xD5, 0xC4),
     QColor(0x3B, 0x38, 0x2C), QColor(0x31, 0x6A, 0xC5), Qt::white},
    // Windows XP: beige chrome, the XP blue selection.
    {QColor(0xEC, 0xE9, 0xD8), QColor(0xF6, 0xF5, 0xEE), QColor(0xDB, 0xD8, 0xC4),
     QColor(0x00, 0x00, 0x00), QColor(0x31, 0x6A, 0xC5), Qt::white},
};

// As the settings list them.
const char* const Names[] = {
    "Office2007 Luna",  "Office2007 Obsidian", "Office2007 Silver", "Office2003 Blue",
    "Office2003 Olive", "Office2003 Classic",  "Whidbey",           "WindowsXP"};

TVisualStyle valid(TVisualStyle Style) {
    return Style >= vsOffice2007Luna && Style <= vsWindowsXP ? Style : vsOffice2007Luna;
}

} // namespace

const TSchemeColours& SchemeColours(TVisualStyle Style) {
    return Schemes[valid(Style)];
}

QString SchemeName(TVisualStyle Style) {
    return QString::fromLatin1(Names[valid(Style)]);
}

void ApplyVisualStyle(QWidget* Window, TVisualStyle Style) {
    const TSchemeColours& c = SchemeColours(Style);
    // Palettes only (no style sheet, which would stop palettes from reaching the children).
    // The scheme owns the whole palette, lists and edits included, so that its text stays
    // readable on any desktop, a dark one too: dark text on the light window and white lists,
    // a dimmed but legible grey for what is disabled, and its own selection.
    QPalette palette(c.Window);
    const QColor disabledText(0x70, 0x70, 0x70);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::PlaceholderText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, c.Highlight);
        palette.setColor(group, QPalette::HighlightedText, c.HighlightedText);
        palette.setColor(group, QPalette::AlternateBase, c.Window.lighter(106));
    }
    Window->setPalette(palette);
    // The chrome in its own colour and text colour (the style shades it; a gradient brush
    // would be read as a plain colour by styles that take the window colour from it).
    const QColor chromeColour =
        QColor::fromRgbF((c.ChromeTop.redF() + c.ChromeBottom.redF()) / 2,
                         (c.ChromeTop.greenF() + c.ChromeBottom.greenF()) / 2,
                         (c.ChromeTop.blueF() + c.ChromeBottom.blueF()) / 2);
    QPalette chrome = palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        chrome.setColor(group, QPalette::Window, chromeColour);
        chrome.setColor(group, QPalette::Button, chromeColour);
        chrome.setColor(group, QPalette::WindowText, c.ChromeText);
        chrome.setColor(group, QPalette::ButtonText, c.ChromeText);
    }
    const QList<QWidget*> bars = Window->findChildren<QWidget*>();
    for (QWidget* bar : bars)
        if (qobject_cast<QToolBar*>(bar) || qobject_cast<QMenuBar*>(bar) ||
            qobject_cast<QStatusBar*>(bar)) {
            bar->setAutoFillBackground(true);
            bar->setPalette(chrome);
        }
    Window->setProperty("VisualStyle", int(valid(Style)));
}
