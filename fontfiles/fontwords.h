// Marks the English words of a font's facts that a window shows in the
// user's language: lupdate collects each under its context, the window
// translates it (FontWords, ui/fontinfowords.h), and the console programs
// print it as it is.
#pragma once

#define FONT_WORDS(context, text) text
