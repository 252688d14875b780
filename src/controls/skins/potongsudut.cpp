// Writes the top-left part of a picture, of the size given (smaller where the picture is),
// as a PNG of its own. The build makes the sign-in's background corner with it: the sign-in
// shows only that corner of a picture several times its size.
//
//   potongsudut <picture> <width> <height> <corner.png>

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: potongsudut <picture> <width> <height> <corner.png>\n");
        return 2;
    }
    const QImage gambar(QString::fromLocal8Bit(argv[1]));
    const int lebar = std::atoi(argv[2]);
    const int tinggi = std::atoi(argv[3]);
    if (gambar.isNull() || lebar <= 0 || tinggi <= 0) {
        std::fprintf(stderr, "potongsudut: cannot read %s, or no size given\n", argv[1]);
        return 1;
    }
    const QImage sudut = gambar.copy(0, 0, std::min(lebar, gambar.width()), std::min(tinggi, gambar.height()));
    if (!sudut.save(QString::fromLocal8Bit(argv[4]), "PNG")) {
        std::fprintf(stderr, "potongsudut: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
