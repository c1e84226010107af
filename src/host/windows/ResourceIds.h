#pragma once
// Resource numbers shared by VeskTV.rc and the code that loads the resources.

#define VESK_PROGRAM_ICON 101
