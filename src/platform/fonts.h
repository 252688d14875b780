#pragma once

namespace kliniva::platform {

// Makes the program's fonts available: Tahoma and MS Sans Serif from the wine font
// package, and stand-ins for the faces this desktop does not have (Verdana, Microsoft
// Sans Serif). Call once after the application object exists; later calls do nothing.
void pasangFont();

} // namespace kliniva::platform
