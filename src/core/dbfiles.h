#pragma once
// Files around the database: owner-only creation, flushing to disk, and the hidden
// temporary files that copies are written into before they take their final name.

#include <QString>

namespace kliniva::core {

// Creates a new, empty file readable and writable by its owner only. False when the
// file exists already or cannot be made.
bool createOwnerOnlyFile(const QString& path);

// Flushes a file's content, or a folder's entries, to disk. False when that failed.
bool syncFile(const QString& path);
bool syncFolder(const QString& folder);

// Renames `from` over `to` in one step and flushes the folder's entries (as far as the file
// system allows; true once the name is given).
bool renameDurably(const QString& from, const QString& to);

// A name for a new hidden temporary file of this program in `folder`, made from the
// final file's name `base`. The name tells the computer and process that uses it, so a
// leftover can be recognised later; it counts as in use until releaseTempName().
QString claimTempName(const QString& folder, const QString& base);
void releaseTempName(const QString& path);

// The temporary files of this program in `folder` (their journals included) that no running
// copy uses: those of this computer whose process has ended (or, of this process, that it
// no longer uses), and those of any computer left untouched for hours.
QStringList staleTempFiles(const QString& folder);
// Removes those files. Returns how many went.
int removeStaleTempFiles(const QString& folder);

// The final file name (without folder) that the temporary file `path` was named after
// (claimTempName's `base`); empty for any other name and for a journal.
QString finalNameOfTemp(const QString& path);

// Renames `from` to `to` when no file has the name `to`, and flushes the folder's entries (as
// far as the file system allows; true once the name is given). False (errno EEXIST) when `to`
// is taken; never replaces a file.
bool renameNoReplace(const QString& from, const QString& to);

} // namespace kliniva::core
