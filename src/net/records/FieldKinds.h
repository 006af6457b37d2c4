#pragma once

#include <cstdint>

#include "net/proto/CNetData.h"

// The integer field types of the record tables, each with its C++ type and its two cursor
// operations. The tables name a field's type by one of these kinds.
namespace fieldkind {

#define BS_FIELD_KIND(Kind, Type, AddOp, DelOp)                                   \
    struct Kind {                                                                 \
        using type = Type;                                                        \
        static int add(CNetData* d, type v) { return d->AddOp(v); }               \
        static int del(CNetData* d, type& v) { return d->DelOp(v); }              \
    };

BS_FIELD_KIND(U8, std::uint8_t, AddByte, DelByte)
BS_FIELD_KIND(I8, std::int8_t, AddChar, DelChar)
BS_FIELD_KIND(U16, std::uint16_t, AddWord, DelWord)
BS_FIELD_KIND(I16, std::int16_t, AddShort, DelShort)
BS_FIELD_KIND(U32, std::uint32_t, AddDword, DelDword)
BS_FIELD_KIND(I32, std::int32_t, AddInt, DelInt)
BS_FIELD_KIND(H32, std::uint32_t, AddDInt64, DelDInt64)

#undef BS_FIELD_KIND

}  // namespace fieldkind
