#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "net/proto/CNetData.h"
#include "net/proto/SNetHeader.h"

// The protocol codec: the three tables of generated record functions, keyed by message id, and
// the one cursor they all use. Main thread only.
class CGameServerProto {
public:
    using EncodeFunc = int (*)(const void* record, CNetData* cursor);
    using DecodeProcFunc = int (*)(CNetData* cursor);
    using DecodeFunc = int (*)(void* record, CNetData* cursor);
    // Observes every packet whose record was decoded completely and handed to its handler.
    using DispatchHook = std::function<void(std::uint16_t msgId, const std::uint8_t* packet, int length)>;

    CGameServerProto();
    virtual ~CGameServerProto() = default;

    void Init();  // registers every message of the catalogue

    // Writes header and body into `out`; the packet length, or -1.
    int Encode(std::uint16_t msgId, const void* record, std::uint8_t* out, int size);
    // Checks the header and runs the message's DecodeProc (which calls its handler); 1 or -1.
    int Decode(std::uint16_t msgId, const std::uint8_t* packet, int length);
    // Decodes the body into the caller's record without calling the handler; 1 or -1.
    int Decode(std::uint16_t msgId, const std::uint8_t* packet, int length, void* record,
               int recordSize);

    EncodeFunc FindEncodeFunc(std::uint32_t msgId) const;
    DecodeProcFunc FindDecodeProcFunc(std::uint32_t msgId) const;
    DecodeFunc FindDecodeFunc(std::uint32_t msgId) const;

    static std::uint8_t CheckSum(const SNetHeader* header);

    const SNetHeader& lastHeader() const { return lastHeader_; }
    void setDispatchHook(DispatchHook hook) { dispatchHook_ = std::move(hook); }

private:
    // Keeps the header and binds the cursor to the body; false when the packet is unusable.
    bool prepareDecode(const std::uint8_t* packet, int length);

    std::unordered_map<std::uint32_t, EncodeFunc> encodeFuncs_;
    std::unordered_map<std::uint32_t, DecodeProcFunc> decodeProcFuncs_;
    std::unordered_map<std::uint32_t, DecodeFunc> decodeFuncs_;
    SNetHeader lastHeader_;
    CNetData cursor_;
    DispatchHook dispatchHook_;
};
