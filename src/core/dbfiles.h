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

// Renames `from` over `to` in one step and flushes the folder's entries.
bool renameDurably(const QString& from, const QString& to);

// A name for a new hidden temporary file of this program in `folder`, made from the
// final file's name `base`. The name tells the computer and process that uses it, so a
// leftover can be recognised later; it counts as in use until releaseTempName().
QString claimTempName(const QString& folder, const QString& base);
void releaseTempName(const QString& path);

// Removes the temporary files of this program in `folder` that no running copy uses:
// those of this computer whose process has ended (or, of this process, that it no longer
// uses), and those of any computer left untouched for hours. Returns how many went.
int removeStaleTempFiles(const QString& folder);

} // namespace kliniva::core
