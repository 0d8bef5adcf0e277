#pragma once

class QPrintPreviewDialog;

namespace velmora::report {

// The preview window of every printout worked from the keyboard alone: each command of its tool
// bar (zoom, pages, Page Setup, Print) is reached by Tab and pressed by Enter or Space, and
// Ctrl+P prints, so a machine without a printer saves its PDF without a mouse.
void keysForThePreview(QPrintPreviewDialog& preview);

} // namespace velmora::report
