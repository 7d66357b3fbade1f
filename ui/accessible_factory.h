#pragma once

// Gives the window's own widgets the accessible interfaces that Qt has none
// for: the value sliders as sliders, the strip as a list of its entries,
// the about lines as text. Each of those widgets calls it when made; the
// first call installs it.
void InstallAccessibleFactory();
