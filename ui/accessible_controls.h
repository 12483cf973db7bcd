// What assistive technology is told of the game's own controls: a card image is a button, a
// picture box a graphic, and a control that lies outside its window's visible area, as the
// picture stores do, is reported invisible.
#pragma once

// Installs the accessible interfaces of ImageControl and PictureBox; later calls do nothing.
void InstallAccessibleControls();
