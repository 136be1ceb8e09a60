// Resource ids shared by Quorvane.rc and the program's code.
#pragma once

#define IDI_QUORVANE 1
