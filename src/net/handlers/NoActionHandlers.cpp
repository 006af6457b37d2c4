// Requests the client sends and messages nothing sends are still registered and decodable; when
// one arrives from the server its handler deliberately does nothing (a kick notice neither closes
// the link nor changes the screen).

#include "net/records/Handlers.h"

#define BS_HANDLER_SENT(Record) \
    void Proc##Record(tag##Record*) {}
#define BS_HANDLER_IDLE(Record) \
    void Proc##Record(tag##Record*) {}
#define BS_HANDLER_HANDLED(Record)
#define BS_MESSAGE(id, Record, direction) BS_HANDLER_##direction(Record)
#include "net/records/MessageCatalogue.def"
#undef BS_MESSAGE
#undef BS_HANDLER_SENT
#undef BS_HANDLER_IDLE
#undef BS_HANDLER_HANDLED
