#pragma once

class QMessageBox;

// Makes a message box show its text and informative text as the plain
// characters they are, with no link to follow: both may quote a file's name
// or a line of it. Gives the box a width at which its title fits the title
// bar. Call it once every text is set, just before showing the box.
void PrepareMessageBox(QMessageBox& box);
