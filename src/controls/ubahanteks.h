#pragma once
// A stored text shown in a box of several lines and changed there. The box does not show
// every character as stored: it shows each line break (CR LF, a CR or an LF alone, a line or
// paragraph separator) as one LF, and a no-break space as a blank. What the box holds is
// therefore not what is to be stored: the operator's change is put into the stored text, and
// what the operator did not touch stays as stored, line breaks included.

#include <QString>

namespace kliniva::controls {

// The stored text `tersimpan` with the change the operator made in the box that showed it and
// now holds `tampil`: the stored characters where the box still shows them, the box's own
// text where it differs (a line break typed there written as CR LF, as the desktop types it).
// `tersimpan` itself, character for character, when the box still shows it as put there.
QString terapkanUbahan(const QString& tersimpan, const QString& tampil);

} // namespace kliniva::controls
