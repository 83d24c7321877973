// Renumbering of the stock movement codes: the headers of each movement table
// take consecutive codes from 1 in their order, their items and links follow,
// all in one transaction. Guarded by the marker file UPS.txt in the program
// folder, which a finished run deletes.
#pragma once

#include <QString>

// Runs the renumbering; true when it was done (and UPS.txt removed).
bool RemoveUPSAtiva();
