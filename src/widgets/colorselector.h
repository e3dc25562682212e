#pragma once

#include <QColor>
#include <QPalette>
#include <QToolButton>
#include <functional>

class QMenu;

// A colour choice for an item's calendar colour: a button that shows the chosen colour and
// drops down a first entry for the automatic (default) colour, a palette of 40 colours and a
// last entry that opens a free colour choice. Colours are the stored form 0x00BBGGRR; the
// system colours 0xFF0000nn stand for the default.
class TColorSelector : public QToolButton {
    Q_OBJECT
public:
    // The entries of the drop-down in order: Default, 40 palette colours, More colors.
    static constexpr int PaletteSize = 40;
    static constexpr int EntryCount = PaletteSize + 2;

    TColorSelector(qint32 ADefaultColor, QWidget* Parent = nullptr);

    qint32 GetColor() const { return Color; }
    // Shows Value; announces nothing.
    void SetColor(qint32 Value);
    // Captions and hints of the first and the last entry.
    void SetDefaultCaption(const QString& Value);
    void SetMoreColorsCaption(const QString& Value);
    // The palette's colour at Index (0 .. 39), in the stored form.
    static qint32 PaletteColor(int Index);
    // Chooses entry Index (0 .. 41) as a click on it does; a changed colour is announced.
    void ChooseEntry(int Index);
    // How the last entry asks for a free colour (none or an invalid colour: cancelled). By
    // default the toolkit's colour dialog; tests answer without a dialog.
    void SetFreeColorChooser(std::function<QColor(const QColor&)> Chooser) {
        FreeColorChooser = std::move(Chooser);
    }
    QMenu* GetMenu() const { return Menu; }

    // Between the stored form and colours. A system colour (0xFF0000nn) is the palette's
    // colour of the same purpose, the menu background (the default) being the button face.
    static QColor ToQColor(qint32 Value);
    static QColor ToQColor(qint32 Value, const QPalette& Colors);
    static qint32 FromQColor(const QColor& Value);

signals:
    // The user chose a colour other than the one shown.
    void ColorChosen(qint32 Value);

private:
    void Choose(qint32 Value);
    void UpdateSwatch();

    qint32 DefaultColor;
    qint32 Color;
    QMenu* Menu;
    QAction* DefaultEntry;
    QAction* MoreEntry;
    std::function<QColor(const QColor&)> FreeColorChooser;
};
