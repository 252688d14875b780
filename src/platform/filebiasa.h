#pragma once
// A file the operator chose, opened only when it is a regular file. A named pipe would
// hold the opening until someone writes to it, and a device such as /dev/zero tells a size
// of 0 and never ends: both, and folders, are refused without waiting. What is read is the
// file that was checked (the open handle itself is checked), and never more than asked.

#include <QByteArray>
#include <QString>

namespace kliniva::platform {

class FileBiasa {
public:
    enum Keadaan {
        Terbuka,    // a regular file, open for reading
        TakTerbuka, // missing, or not to be opened
        BukanBiasa, // a folder, a device or a named pipe
    };

    explicit FileBiasa(const QString& path);
    ~FileBiasa();
    FileBiasa(const FileBiasa&) = delete;
    FileBiasa& operator=(const FileBiasa&) = delete;

    Keadaan keadaan() const { return keadaan_; }
    bool terbuka() const { return keadaan_ == Terbuka; }
    // Its size at the opening; 0 unless open.
    qint64 ukuran() const { return ukuran_; }
    // The open handle (-1 unless open), for a reader of its own that reads the same file.
    int deskriptor() const { return fd_; }

    // The next bytes of the file up to its end, at most `paling` of them: asking for one
    // byte more than a limit tells a file beyond it, also one that grew meanwhile. Shorter
    // than the file when it could not be read further.
    QByteArray baca(qint64 paling);

private:
    int fd_ = -1;
    Keadaan keadaan_ = TakTerbuka;
    qint64 ukuran_ = 0;
};

} // namespace kliniva::platform
