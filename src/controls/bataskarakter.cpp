#include "controls/bataskarakter.h"

#include "platform/karakter.h"

#include <QLineEdit>
#include <QValidator>

namespace kliniva::controls {

namespace {

// A field's text is held to its limit whenever it changes; QLineEdit takes the text given
// back as the field's own. As QLineEdit's own limit does, a change that goes past the limit
// keeps the text around it and takes of what was typed or pasted only the characters that
// fit (a key typed in the middle of a full field is refused; it does not push the last
// character out); a text the program sets is cut to its first characters.
class BatasKarakter final : public QValidator {
public:
    BatasKarakter(int batas, const QString& kini, QObject* induk)
        : QValidator(induk)
        , batas(batas)
        , lama_(kini)
    {
    }

    State validate(QString& teks, int& posisi) const override
    {
        if (platform::jumlahKarakter(teks) > batas)
            potong(teks, posisi);
        lama_ = teks;
        return Acceptable;
    }

    const int batas;

private:
    // Cuts `teks`, the field's text after a change whose cursor ended at `posisi`, to the
    // limit. The field held lama_ before: what follows the cursor is the text that followed
    // the change, what both share before it stayed; what lies between came in.
    void potong(QString& teks, int& posisi) const
    {
        const qsizetype sisa = teks.size() - posisi;
        const bool sisipan = posisi >= 0 && sisa >= 0 && sisa <= lama_.size()
                             && QStringView(teks).mid(posisi) == QStringView(lama_).right(sisa);
        if (sisipan) {
            qsizetype awal = 0;
            const qsizetype batasAwal = std::min<qsizetype>(posisi, lama_.size() - sisa);
            while (awal < batasAwal && teks.at(awal) == lama_.at(awal))
                ++awal;
            if (awal > 0 && awal < teks.size() && teks.at(awal - 1).isHighSurrogate() && teks.at(awal).isLowSurrogate())
                --awal; // a character that came in is never taken apart from its first half
            const QStringView masuk = QStringView(teks).mid(awal, posisi - awal);
            const qsizetype muat = batas - platform::jumlahKarakter(QStringView(teks).left(awal))
                                   - platform::jumlahKarakter(QStringView(teks).mid(posisi));
            if (muat >= 0) {
                const qsizetype ambil = platform::panjangAwal(masuk, muat);
                teks.remove(awal + ambil, masuk.size() - ambil);
                posisi = int(awal + ambil);
                return;
            }
        }
        // Set by the program, or a text already longer than the limit: its first characters.
        teks.truncate(platform::panjangAwal(teks, batas));
        posisi = std::min(posisi, int(teks.size()));
    }

    mutable QString lama_;
};

} // namespace

void batasiKarakter(QLineEdit* isian, int batas)
{
    const QValidator* lama = isian->validator();
    isian->setValidator(new BatasKarakter(batas, isian->text(), isian));
    if (dynamic_cast<const BatasKarakter*>(lama))
        delete lama;
}

int batasKarakter(const QLineEdit* isian)
{
    const auto* b = dynamic_cast<const BatasKarakter*>(isian->validator());
    return b ? b->batas : 0;
}

} // namespace kliniva::controls
