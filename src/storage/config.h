#pragma once

#include "platform/inifile.h"

#include <QString>

// The eight colour schemes a window can wear, in the order of the style list.
enum TVisualStyle {
    vsOffice2007Luna,
    vsOffice2007Obsidian,
    vsOffice2007Silver,
    vsOffice2003Blue,
    vsOffice2003Olive,
    vsOffice2003Classic,
    vsWhidbey,
    vsWindowsXP
};

// A window's remembered position and size.
struct TFormPlacement {
    int Top = 0;
    int Left = 0;
    int Width = 0;
    int Height = 0;
    bool Maximized = false;
};

// Preferences and the state handed from one run to the next, kept in the INI file. The file
// is read once on creation; WriteToIni writes it back as a whole.
class TConfig {
public:
    // Reads IniPath, or the default location when it is empty.
    explicit TConfig(const QString& IniPath = QString());

    // Where the INI file lives: "Orvanta.ini" beside the program when that file exists there
    // (portable use), otherwise $XDG_CONFIG_HOME/Orvanta/Orvanta.ini.
    static QString DefaultIniPath();
    // "Czech" on a Czech desktop, "English" otherwise: the language of a first start.
    static QString DesktopLanguage();

    void ReadFromIni();
    // Writes every field in the fixed order and saves the file. A failure is only logged.
    void WriteToIni();
    // Why the INI file could not be read (the defaults apply and it is never overwritten);
    // empty when it was read or does not exist yet.
    QString GetReadError() const { return IniFile.ReadError(); }
    QString GetIniFileName() const { return IniFile.GetFileName(); }

    bool GetShowOutlineIcons() const { return ShowOutlineIcons; }
    bool GetShowPriorityScore() const { return ShowPriorityScore; }
    bool GetShowDueDatesInOutline() const { return ShowDueDatesInOutline; }
    bool GetShowTabIcons() const { return ShowTabIcons; }
    bool GetAutoSave() const { return AutoSave; }
    bool GetAutoBackup() const { return AutoBackup; }
    bool GetToDoIncludedSubContexts() const { return ToDoIncludedSubContexts; }
    bool GetAutoTypeForSubItems() const { return AutoTypeForSubItems; }
    bool GetShowToolBarButtonCaptions() const { return ShowToolBarButtonCaptions; }
    bool GetShowDebug() const { return ShowDebug; }
    bool GetShowCountInTagCloud() const { return ShowCountInTagCloud; }
    bool GetAutoCheckUpdate() const { return AutoCheckUpdate; }
    QString GetLanguage() const { return Language; }
    QString GetFileName() const { return FileName; }
    QString GetSelectedTaskID() const { return SelectedTaskID; }
    QString GetToDoSelectedContextID() const { return ToDoSelectedContextID; }
    QString GetLastPrinter() const { return LastPrinter; }
    int GetStyleNo() const { return StyleNo; }
    int GetBackupsCount() const { return BackupsCount; }
    int GetNextBackupNo() const { return NextBackupNo; }
    int GetCalendarCols() const { return CalendarCols; }
    int GetCalendarGridTopRow() const { return CalendarGridTopRow; }
    // The colour scheme for StyleNo; numbers outside the list give the first scheme.
    TVisualStyle GetStyle() const;

    void SetShowOutlineIcons(bool Value) { ShowOutlineIcons = Value; }
    void SetShowPriorityScore(bool Value) { ShowPriorityScore = Value; }
    void SetShowDueDatesInOutline(bool Value) { ShowDueDatesInOutline = Value; }
    void SetShowTabIcons(bool Value) { ShowTabIcons = Value; }
    void SetAutoBackup(bool Value) { AutoBackup = Value; }
    void SetToDoIncludedSubContexts(bool Value) { ToDoIncludedSubContexts = Value; }
    void SetAutoTypeForSubItems(bool Value) { AutoTypeForSubItems = Value; }
    void SetShowToolBarButtonCaptions(bool Value) { ShowToolBarButtonCaptions = Value; }
    void SetShowCountInTagCloud(bool Value) { ShowCountInTagCloud = Value; }
    void SetAutoCheckUpdate(bool Value) { AutoCheckUpdate = Value; }
    void SetSelectedTaskID(const QString& Value) { SelectedTaskID = Value; }
    void SetToDoSelectedContextID(const QString& Value) { ToDoSelectedContextID = Value; }
    void SetLastPrinter(const QString& Value) { LastPrinter = Value; }
    void SetStyleNo(int Value) { StyleNo = Value; }
    void SetBackupsCount(int Value) { BackupsCount = Value; }
    void SetNextBackupNo(int Value) { NextBackupNo = Value; }
    void SetCalendarCols(int Value) { CalendarCols = Value; }
    void SetCalendarGridTopRow(int Value) { CalendarGridTopRow = Value; }

    // These store the value and write the file at once.
    void SetFileName(const QString& Value);
    void SetLanguage(const QString& Value);
    void SetAutoSave(bool Value);

    // Read and written directly, without writing the file.
    bool UseQuickAdd = true;

    // Next number in the backup rotation 1..BackupsCount (1 when the count is below 1).
    void IncreaseNextBackupNo();

    // Window placement under section "Forms", keys Name.Top/.Left/.Width/.Height/.Maximized.
    TFormPlacement ReadFormPlacement(const QString& Name, const TFormPlacement& Current) const;
    void WriteFormPlacement(const QString& Name, const TFormPlacement& Placement);

private:
    void Flush();

    TIniFile IniFile;
    bool ShowOutlineIcons = true;
    bool ShowPriorityScore = false;
    bool ShowDueDatesInOutline = false;
    bool ShowTabIcons = true;
    bool AutoSave = false;
    bool AutoBackup = true;
    bool ToDoIncludedSubContexts = true;
    bool AutoTypeForSubItems = true;
    bool ShowToolBarButtonCaptions = false;
    bool ShowDebug = false;
    bool ShowCountInTagCloud = false;
    bool AutoCheckUpdate = true;
    QString Language = QStringLiteral("English");
    QString FileName;
    QString SelectedTaskID;
    QString ToDoSelectedContextID;
    QString LastPrinter;
    int StyleNo = 0;
    int BackupsCount = 5;
    int NextBackupNo = 0;
    int CalendarCols = 1;
    int CalendarGridTopRow = 14;
};
