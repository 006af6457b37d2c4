#pragma once

// The generated codec of every record: `Encode` + name writes the fields in wire order and returns
// the packet length so far (or -1 at the first field that fails); `Decode` + name reads them into
// the given record and returns 1 (or -1). Messages also have `DecodeProc` + name, which decodes
// into a record of its own and hands a completely decoded record to its handler.

#include "net/proto/CNetData.h"
#include "net/records/Records.h"

#define BS_RECORD(Name, fields)                                    \
    int Encode##Name(const tag##Name* record, CNetData* cursor);   \
    int Decode##Name(tag##Name* record, CNetData* cursor);
#include "net/records/RecordTable.def"
#undef BS_RECORD

#define BS_MESSAGE(id, Record, direction) int DecodeProc##Record(CNetData* cursor);
#include "net/records/MessageCatalogue.def"
#undef BS_MESSAGE
