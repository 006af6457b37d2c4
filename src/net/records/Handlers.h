#pragma once

// The handler of every message, `Proc` + record name, called on the main thread during the
// network pump with a completely decoded record. The handlers of HANDLED messages are written
// by hand (src/net/handlers/); a missing one fails the link of the program.

#include "net/records/Records.h"

#define BS_MESSAGE(id, Record, direction) void Proc##Record(tag##Record* record);
#include "net/records/MessageCatalogue.def"
#undef BS_MESSAGE
