// Pixel work of the side panel's selection commands on the document's selection mask.
#pragma once

class QUBMacCMBitmap;

namespace enhancement::selectionmask {

// Every pixel whose first sample is 0 becomes white, every other pixel black (the first three
// samples; rows walked with the mask's own bytes per row and samples per pixel). A partly
// selected grey pixel therefore becomes black, and white after a second inversion.
void invert(QUBMacCMBitmap& mask);

} // namespace enhancement::selectionmask
