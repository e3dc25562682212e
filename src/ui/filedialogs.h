#pragma once

#include <QString>
#include <functional>

class TDataFile;

// The data file's dialogs and questions, which the window and its commands ask: choosing a
// file to open or a name to save under, and whether to save unsaved changes.

// "Orvanta data file (*.orv)" in the interface language.
QString DataFileFilter();
// Asks for a file to open; true when one was chosen (it becomes the file's name and the
// configuration remembers it).
bool ChooseFileToOpen(TDataFile& File);
// Asks for a name to save under (".orv" added when it has no suffix); true when one was chosen
// (it becomes the file's name and the configuration remembers it).
bool ChooseFileToSave(TDataFile& File);
// Asks for a name, then saves; false when cancelled or failed (the failure is shown).
bool SaveDataFileAs(TDataFile& File);
// Saves the file under its name, showing a failure; true when saved.
bool SaveDataFile(TDataFile& File);
// With unsaved changes, asks whether to save them and saves on Yes. False when the user
// answered Yes but the changes were not saved (failed or cancelled): the caller must not go
// on discarding them. SaveNamed, when given, saves a file that has a name instead of
// SaveDataFile (the window checks first whether another program changed the file).
bool AskForSaveIfChanged(TDataFile& File, const std::function<bool()>& SaveNamed = {});
