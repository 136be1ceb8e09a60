// Resource ids shared by Quorvane.rc and the program's code.
#pragma once

#define IDI_QUORVANE 1
// The tray's icon in each state of the mapping: stopped, started, acting
// for a game, a game in front that cannot be mapped.
#define IDI_TRAY_OFF 2
#define IDI_TRAY_ON 3
#define IDI_TRAY_ACTING 4
#define IDI_TRAY_ATTENTION 5
