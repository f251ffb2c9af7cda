#pragma once

#include <string>
#include <string_view>

#include "core/file_io.h"

namespace corvane {

// Saving can first keep the file's old contents under its ".BAK" name. The
// window layer asks BackupQuestion() with the caption kBackupCaption (Yes and
// No buttons, information icon); on Yes it calls MakeBackup() and then saves.

inline constexpr std::string_view kBackupCaption = "Make Backup";

// The backup's path: same folder, the file name with its extension (what
// follows the last dot of the name) replaced by "BAK"; a name without
// extension gets ".BAK" added. A leading dot starts no extension, so that
// ".profile" keeps a backup of its own, ".profile.BAK".
std::string BackupPath(const std::string& path);

// "Would you like to make a backup of PROG.EXE (PROG.BAK)?" for .../PROG.EXE.
std::string BackupQuestion(const std::string& path);

// Puts the file's present contents under BackupPath(path), replacing an older
// backup. The file itself stays in place until the save that follows replaces
// it, so a failing save loses nothing. Returns whether a backup was made;
// callers may ignore it. Nothing is done (and no older backup is deleted)
// when the file does not exist yet, or when the backup path names the file
// itself (X.BAK): the save then replaces the file only once it has succeeded.
// method is how the save that follows writes the file (ChooseSaveMethod,
// asked before this call): a file that is replaced keeps its old contents
// under a second name, one written in place needs a copy.
bool MakeBackup(const std::string& path, SaveMethod method);

}  // namespace corvane
