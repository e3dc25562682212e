/*
 * Keeps the program's settings in memory and mirrors them to an INI file. The constructor reads
 * each key with its default, WriteToIni writes the settings back and flushes, and the setters
 * store one value and then rewrite the file. Form placements are kept per form name in the Forms
 * section. A failed write is only logged. The file is taken from beside the program when one
 * exists there, otherwise from the XDG configuration folder.
 */
#include "storage/config.h"

#include "platform/debuglog.h"
#include "platform/regionalsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString secEnv = QStringLiteral("Environment");
const QString secForms = QStringLiteral("Forms");
} // namespace

// An empty path picks the default location; the file is read at once, so every field holds a value
// (its default when the key is absent) as soon as the object exists.
TConfig::TConfig(const QString& IniPath) : IniFile(IniPath.isEmpty() ? DefaultIniPath() : IniPath) {
    ReadFromIni();
}

QString TConfig::DefaultIniPath() {
    // A file beside the program makes a portable installation.
    const QString folder = QCoreApplication::applicationDirPath();
    // The file beside the program counts only when it already exists as a regular file; nothing
    // here creates it.
    if (!folder.isEmpty()) {
        const QString beside = folder + QStringLiteral("/Orvanta.ini");
        if (QFileInfo(beside).isFile())
            return beside;
    }
    // XDG_CONFIG_HOME is used only when set to an absolute path: with /tmp/cfg the result is
    // /tmp/cfg/Orvanta/Orvanta.ini, while a relative or empty value falls back to the home
    // folder's .config.
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Orvanta/Orvanta.ini");
}

QString TConfig::DesktopLanguage() {
    const QStringList languages = TRegionalSettings::UiLanguages();
    // Only the first, best language decides: "cs-CZ" first gives Czech, while "en-US" before
    // "cs-CZ", any other language or an empty list gives English.
    return !languages.isEmpty() && QLocale(languages.constFirst()).language() == QLocale::Czech
               ? QStringLiteral("Czech")
               : QStringLiteral("English");
}

void TConfig::ReadFromIni() {
    // Until the user picks one, the interface speaks the desktop's language where it can.
    Language = IniFile.ReadString(QStringLiteral("Preferences"), QStringLiteral("Language"),
                                  DesktopLanguage());
    // A missing key takes the default given here, so a fresh file starts with BackupsCount 5,
    // CalendarCols 1 and CalendarGridTopRow 14; values are not range-checked on reading, and
    // StyleNo is checked only in GetStyle.
    ShowOutlineIcons = IniFile.ReadBool(secEnv, QStringLiteral("ShowOutlineIcons"), true);
    ShowTabIcons = IniFile.ReadBool(secEnv, QStringLiteral("ShowTabIcons"), true);
    ShowPriorityScore = IniFile.ReadBool(secEnv, QStringLiteral("ShowPriorityScore"), false);
    ShowToolBarButtonCaptions =
        IniFile.ReadBool(secEnv, QStringLiteral("ShowToolBarButtonCaptions"), false);
    ShowDueDatesInOutline =
        IniFile.ReadBool(secEnv, QStringLiteral("ShowDueDatesInOutline"), false);
    ShowCountInTagCloud = IniFile.ReadBool(secEnv, QStringLiteral("ShowCountInTagCloud"), false);
    StyleNo = IniFile.ReadInteger(secEnv, QStringLiteral("StyleNo"), 0);
    BackupsCount = IniFile.ReadInteger(secEnv, QStringLiteral("BackupsCount"), 5);
    AutoSave = IniFile.ReadBool(secEnv, QStringLiteral("AutoSave"), false);
    AutoBackup = IniFile.ReadBool(secEnv, QStringLiteral("AutoBackup"), true);
    ToDoIncludedSubContexts =
        IniFile.ReadBool(secEnv, QStringLiteral("ToDoIncludedSubContexts"), true);
    AutoTypeForSubItems = IniFile.ReadBool(secEnv, QStringLiteral("AutoTypeForSubItems"), true);
    UseQuickAdd = IniFile.ReadBool(secEnv, QStringLiteral("UseQuickAdd"), true);
    AutoCheckUpdate =
        IniFile.ReadBool(QStringLiteral("Update"), QStringLiteral("CheckOnStartup"), true);
    LastPrinter = IniFile.ReadString(QStringLiteral("Print"), QStringLiteral("LastPrinter"), {});
    SelectedTaskID =
        IniFile.ReadString(QStringLiteral("Outline"), QStringLiteral("SelectedTaskID"), {});
    ToDoSelectedContextID =
        IniFile.ReadString(QStringLiteral("ToDo"), QStringLiteral("SelectedContextID"), {});
    ShowDebug = IniFile.ReadBool(QStringLiteral("Debug"), QStringLiteral("ShowDebug"), false);
    CalendarCols = IniFile.ReadInteger(QStringLiteral("Calendar"), QStringLiteral("Columns"), 1);
    CalendarGridTopRow =
        IniFile.ReadInteger(QStringLiteral("Calendar"), QStringLiteral("GridTopRow"), 14);
    FileName = IniFile.ReadString(QStringLiteral("Data"), QStringLiteral("FileName"), {});
}

// Writes each field that ReadFromIni reads except ShowDebug, changed or not, then flushes once;
// NextBackupNo is not stored here.
void TConfig::WriteToIni() {
    IniFile.WriteString(QStringLiteral("Preferences"), QStringLiteral("Language"), Language);
    IniFile.WriteBool(secEnv, QStringLiteral("ShowOutlineIcons"), ShowOutlineIcons);
    IniFile.WriteBool(secEnv, QStringLiteral("ShowTabIcons"), ShowTabIcons);
    IniFile.WriteBool(secEnv, QStringLiteral("ShowPriorityScore"), ShowPriorityScore);
    IniFile.WriteBool(secEnv, QStringLiteral("ShowToolBarButtonCaptions"),
                      ShowToolBarButtonCaptions);
    IniFile.WriteBool(secEnv, QStringLiteral("ShowDueDatesInOutline"), ShowDueDatesInOutline);
    IniFile.WriteBool(secEnv, QStringLiteral("ShowCountInTagCloud"), ShowCountInTagCloud);
    IniFile.WriteBool(secEnv, QStringLiteral("AutoSave"), AutoSave);
    IniFile.WriteBool(secEnv, QStringLiteral("AutoBackup"), AutoBackup);
    IniFile.WriteBool(secEnv, QStringLiteral("ToDoIncludedSubContexts"), ToDoIncludedSubContexts);
    IniFile.WriteBool(secEnv, QStringLiteral("AutoTypeForSubItems"), AutoTypeForSubItems);
    IniFile.WriteBool(secEnv, QStringLiteral("UseQuickAdd"), UseQuickAdd);
    IniFile.WriteBool(QStringLiteral("Update"), QStringLiteral("CheckOnStartup"), AutoCheckUpdate);
    IniFile.WriteInteger(secEnv, QStringLiteral("StyleNo"), StyleNo);
    IniFile.WriteInteger(secEnv, QStringLiteral("BackupsCount"), BackupsCount);
    IniFile.WriteString(QStringLiteral("Print"), QStringLiteral("LastPrinter"), LastPrinter);
    IniFile.WriteString(QStringLiteral("Outline"), QStringLiteral("SelectedTaskID"),
                        SelectedTaskID);
    IniFile.WriteString(QStringLiteral("ToDo"), QStringLiteral("SelectedContextID"),
                        ToDoSelectedContextID);
    IniFile.WriteInteger(QStringLiteral("Calendar"), QStringLiteral("Columns"), CalendarCols);
    IniFile.WriteInteger(QStringLiteral("Calendar"), QStringLiteral("GridTopRow"),
                         CalendarGridTopRow);
    IniFile.WriteString(QStringLiteral("Data"), QStringLiteral("FileName"), FileName);
    Flush();
}

void TConfig::Flush() {
    // The failure is logged with the file name and reason and not passed on, so callers carry on
    // with the settings held in memory.
    if (!IniFile.UpdateFile())
        OrvLog(QStringLiteral("Unable to write configuration file ") + IniFile.GetFileName() +
               QStringLiteral(": ") + IniFile.ErrorString());
}

// Rewrites the whole file, not only this key, so any other field already changed in memory is
// saved along with it.
void TConfig::SetFileName(const QString& Value) {
    FileName = Value;
    WriteToIni();
}

void TConfig::SetLanguage(const QString& Value) {
    Language = Value;
    WriteToIni();
}

void TConfig::SetAutoSave(bool Value) {
    AutoSave = Value;
    WriteToIni();
}

TVisualStyle TConfig::GetStyle() const {
    // Any number outside the range from vsOffice2007Luna to vsWindowsXP, such as one from a
    // hand-edited file, gives vsOffice2007Luna; the stored StyleNo itself stays as it is.
    if (StyleNo < vsOffice2007Luna || StyleNo > vsWindowsXP)
        return vsOffice2007Luna;
    return TVisualStyle(StyleNo);
}

void TConfig::IncreaseNextBackupNo() {
    // A number out of the rotation (a count lowered since, or a damaged header) restarts it.
    NextBackupNo = NextBackupNo >= 0 && NextBackupNo < BackupsCount ? NextBackupNo + 1 : 1;
    OrvLog(QStringLiteral("NextBackupNo changed to ") + QString::number(NextBackupNo));
}

TFormPlacement TConfig::ReadFormPlacement(const QString& Name,
                                          const TFormPlacement& Current) const {
    // A missing key keeps the geometry in Current, but Maximized falls back to false rather than
    // to Current's value.
    TFormPlacement p;
    p.Top = IniFile.ReadInteger(secForms, Name + QStringLiteral(".Top"), Current.Top);
    p.Left = IniFile.ReadInteger(secForms, Name + QStringLiteral(".Left"), Current.Left);
    p.Width = IniFile.ReadInteger(secForms, Name + QStringLiteral(".Width"), Current.Width);
    p.Height = IniFile.ReadInteger(secForms, Name + QStringLiteral(".Height"), Current.Height);
    p.Maximized = IniFile.ReadBool(secForms, Name + QStringLiteral(".Maximized"), false);
    return p;
}

void TConfig::WriteFormPlacement(const QString& Name, const TFormPlacement& Placement) {
    IniFile.WriteInteger(secForms, Name + QStringLiteral(".Top"), Placement.Top);
    IniFile.WriteInteger(secForms, Name + QStringLiteral(".Left"), Placement.Left);
    IniFile.WriteInteger(secForms, Name + QStringLiteral(".Width"), Placement.Width);
    IniFile.WriteInteger(secForms, Name + QStringLiteral(".Height"), Placement.Height);
    IniFile.WriteBool(secForms, Name + QStringLiteral(".Maximized"), Placement.Maximized);
    // Each form's placement is flushed at once, so it reaches the file even when WriteToIni never
    // runs again.
    Flush();
}
