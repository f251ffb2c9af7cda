#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "core/pending_file.h"
#include "core/progress_meter.h"

namespace corvane {

// Saving can first keep the file's old contents under its ".BAK" name. The
// window layer asks BackupQuestion() with the caption kBackupCaption (Yes and
// No buttons, information icon); on Yes the save (SaveFile in file_io.h)
// keeps the backup.

inline constexpr std::string_view kBackupCaption = "Make Backup";

// The backup's path: same folder, the file name with its extension (what
// follows the last dot of the name) replaced by "BAK"; a name without
// extension gets ".BAK" added. A leading dot starts no extension, so that
// ".profile" keeps a backup of its own, ".profile.BAK".
std::string BackupPath(const std::string& path);

// "Would you like to make a backup of PROG.EXE (PROG.BAK)?" for .../PROG.EXE.
std::string BackupQuestion(const std::string& path);

// "The backup PROG.BAK could not be made: No space left on device." for
// .../PROG.EXE and ENOSPC.
std::string BackupFailure(const std::string& path, int err);

// The old contents of file (open as fd, with the given mode) under a pending
// name beside backupPath, flushed to the disk, to be renamed over backupPath
// once the save has succeeded. mayLink: the save puts a new file in the
// place of this one, so a second name of the old file keeps its contents
// without a copy; otherwise (or where no second name can be made, on
// another file system) the bytes are copied, with every piece told to the
// meter, and so are the extended attributes (POSIX ACLs among them): an
// attribute that cannot be given to the copy fails the backup. Invalid, with *error set, when
// neither can be done (ECANCELED: the meter said stop).
PendingFile PrepareBackup(int fd, const std::string& file, const std::string& backupPath,
                          bool mayLink, mode_t mode, int* error, ProgressMeter* meter = nullptr);

}  // namespace corvane
