#pragma once
// A small disk of its own that is full: a memory file system mounted on a temporary folder,
// on which a database file is made and then every free byte taken, so that the engine's
// next write fails as on a practice's full disk. It needs the right to mount (root); ok() is
// false without it, with the reason in alasan(), and the test is then skipped.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kliniva::testing {

class DiskPenuh {
public:
    // A folder that holds files already (a server's data folder), to be put on a small disk
    // of its own: with `kilobyteLebih` KiB and `entriLebih` files and folders of room beyond
    // what it holds.
    struct DiAtas {
        QString folder;
        int kilobyteLebih = 0;
        int entriLebih = 0;
    };

    // Mounts a file system of `kilobyte` KiB and makes an empty database file `nama` on it,
    // keyed with `password`; then fills the rest.
    explicit DiskPenuh(const QString& nama = QStringLiteral("klinik.mdb"),
                       const QString& password = QStringLiteral("mango rabbit"), int kilobyte = 512);
    // Mounts a file system over `atas.folder` holding a copy of what the folder holds (its
    // owners and modes kept), with the room `atas` gives: the folder's own files are out of
    // sight until the disk goes. It is not full until penuhkan(), which then takes every
    // free entry (no file or folder can be made) besides every free byte, as a full disk is
    // to a program that makes a folder (a server making a database). Nothing may hold the
    // folder's files open meanwhile (a server is stopped first).
    explicit DiskPenuh(const DiAtas& atas);
    ~DiskPenuh();
    DiskPenuh(const DiskPenuh&) = delete;
    DiskPenuh& operator=(const DiskPenuh&) = delete;
    bool ok() const { return ok_; }
    QString alasan() const { return alasan_; }
    QString folder() const { return dir_.path(); }
    // The database file on it.
    QString path() const { return path_; }
    // Gives the disk its room back (the fillers go), and takes it again.
    void kosongkan();
    bool penuhkan();

private:
    bool pasang(qint64 kilobyte, const QString& opsiLain = {});

    QTemporaryDir dir_;
    QString path_;
    // The folder the disk is mounted over (DiAtas); empty when none.
    QString atas_;
    bool mounted_ = false;
    bool ok_ = false;
    QString alasan_;
};

// While it lives, the system's folder for temporary files (TMPDIR, where exports are made) is
// `folder`; then it is what it was.
class FolderSementara {
public:
    explicit FolderSementara(const QString& folder);
    ~FolderSementara();
    FolderSementara(const FolderSementara&) = delete;
    FolderSementara& operator=(const FolderSementara&) = delete;

private:
    QByteArray lama_;
    bool ada_ = false;
};

// What `folder` holds (files and folders, hidden ones too), by name.
QStringList isiFolder(const QString& folder);

} // namespace kliniva::testing
