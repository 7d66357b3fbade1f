#pragma once

// Gives the window's own widgets the accessible interfaces that Qt has none
// for: the value sliders as sliders, the strip as a list of its entries,
// the about lines as text, the preview as a picture, the art as a
// canvas and its status line as a status bar. Each of those widgets calls
// it when made; the first call installs it.
void InstallAccessibleFactory();
