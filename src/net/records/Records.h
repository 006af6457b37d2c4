#pragma once

// The plain record structures of the game-server protocol, `tag` + record name, generated from
// the record table, and the message ids, generated from the catalogue.

#include <cstdint>
#include <string>
#include <vector>

#include "net/records/FieldKinds.h"

#define BS_RECORD(Name, fields) \
    struct tag##Name {          \
        fields                  \
    };
#define BS_FIELD(Kind, name) fieldkind::Kind::type name = 0;
#define BS_TEXT(name, N) std::string name;
#define BS_ARRAY(name, Kind, M) std::vector<fieldkind::Kind::type> name;
#define BS_ARRAY_REC(name, Record, M) std::vector<tag##Record> name;
#define BS_REC(name, Record) tag##Record name;
#define BS_TAIL_IF(field, value)
#include "net/records/RecordTable.def"
#include "net/records/RecordTableEnd.h"

enum MsgID : std::uint16_t {
#define BS_MESSAGE(id, Record, direction) Record = id,
#include "net/records/MessageCatalogue.def"
#undef BS_MESSAGE
};

#define BS_MESSAGE(id, Record, direction) +1
inline constexpr int kMessageCount = 0
#include "net/records/MessageCatalogue.def"
    ;
#undef BS_MESSAGE
static_assert(kMessageCount == 84, "the protocol has 84 messages");
