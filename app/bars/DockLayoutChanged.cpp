/*
 * Holds the program's single definition of the flag, lowered at start.
 */
#include "bars/DockLayoutChanged.h"

int g_dockLayoutChanged = 0;
