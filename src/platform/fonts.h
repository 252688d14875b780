#pragma once

namespace kliniva::platform {

// Makes the program's fonts available: Tahoma from the wine font package, and scalable
// stand-ins for the faces this desktop does not have (MS Sans Serif, Microsoft Sans Serif,
// Arial, Verdana) that are no wider than the originals, so captions fit the controls laid
// out for them; "MS Sans Serif" 8.25 is the default of every control without a font of
// its own. Call once after the application object exists; later calls do nothing.
void pasangFont();

} // namespace kliniva::platform
