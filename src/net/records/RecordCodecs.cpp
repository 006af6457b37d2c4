/*
 * Generates the encoder and decoder of each record by expanding one record table twice with
 * different macro meanings, so both directions follow the same field order. A third expansion,
 * over the message catalogue, joins each decoder to its handler. Errors travel up as -1 through
 * nested records and arrays.
 */
#include "net/records/RecordCodecs.h"

#include "net/records/ArrayCodec.h"
#include "net/records/Handlers.h"

#define BS_FIELD(Kind, name) \
    if (fieldkind::Kind::add(cursor, record->name) < 0) return -1;
#define BS_TEXT(name, N) \
    if (cursor->AddString(record->name, N) < 0) return -1;
#define BS_ARRAY(name, Kind, M) \
    if (encodeArray(cursor, record->name, M, &fieldkind::Kind::add) < 0) return -1;
// The lambda swaps the arguments, since array elements are passed cursor first and record
// functions take the record first.
#define BS_ARRAY_REC(name, Record, M)                                                        \
    if (encodeArray(cursor, record->name, M, [](CNetData* c, const tag##Record& element) { \
            return Encode##Record(&element, c);                                              \
        }) < 0)                                                                              \
        return -1;
#define BS_REC(name, Record) \
    if (Encode##Record(&record->name, cursor) < 0) return -1;
// Fields after this point go on the wire only if the condition holds. The return leaves just this
// record's function, so an enclosing record carries on with its next field.
#define BS_TAIL_IF(field, value) \
    if (!(record->field == value)) return cursor->GetDataLen();
#define BS_RECORD(Name, fields)                                  \
    int Encode##Name(const tag##Name* record, CNetData* cursor) { \
        fields return cursor->GetDataLen();                       \
    }
#include "net/records/RecordTable.def"
#include "net/records/RecordTableEnd.h"

#define BS_FIELD(Kind, name) \
    if (fieldkind::Kind::del(cursor, record->name) < 0) return -1;
#define BS_TEXT(name, N) \
    if (cursor->DelString(record->name, N) < 0) return -1;
// Elements are appended, so the record should arrive with empty vectors.
#define BS_ARRAY(name, Kind, M) \
    if (decodeArray(cursor, record->name, M, &fieldkind::Kind::del) < 0) return -1;
#define BS_ARRAY_REC(name, Record, M)                                                  \
    if (decodeArray(cursor, record->name, M, [](CNetData* c, tag##Record& element) { \
            return Decode##Record(&element, c);                                        \
        }) < 0)                                                                        \
        return -1;
#define BS_REC(name, Record) \
    if (Decode##Record(&record->name, cursor) < 0) return -1;
// Tests the value just decoded, so the deciding field must stand earlier in the table. Skipped
// fields keep what the record held before.
#define BS_TAIL_IF(field, value) \
    if (!(record->field == value)) return 1;
#define BS_RECORD(Name, fields)                            \
    int Decode##Name(tag##Name* record, CNetData* cursor) { \
        fields return 1;                                    \
    }
#include "net/records/RecordTable.def"
#include "net/records/RecordTableEnd.h"

// The record lives on this stack frame: a handler that needs it later must copy it. A failed
// decode never reaches the handler.
#define BS_MESSAGE(id, Record, direction)                        \
    int DecodeProc##Record(CNetData* cursor) {                   \
        tag##Record record;                                      \
        if (Decode##Record(&record, cursor) < 0) return -1;      \
        Proc##Record(&record);                                   \
        return 1;                                                \
    }
#include "net/records/MessageCatalogue.def"
#undef BS_MESSAGE
