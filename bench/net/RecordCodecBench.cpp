// Encode and decode of the largest records the client sends and handles, filled to their bounds.

#include <benchmark/benchmark.h>

#include <vector>

#include "net/RecordSamples.h"
#include "net/proto/CGameServerProto.h"

namespace {

// The encoder is a template argument, so each record gets its own instantiation with the function
// fixed at compile time.
template <class Record, int (*EncodeFn)(const Record*, CNetData*)>
void encodeRecord(benchmark::State& state) {
    Record record;
    samples::fillRecord(record, samples::Fill::Max);
    std::vector<std::uint8_t> out(1 << 20);
    int length = 0;
    for (auto _ : state) {
        // A new cursor each time starts again at the buffer's first byte, so iterations overwrite
        // one another and the 1 MiB (1 << 20) never fills up.
        CNetData cursor;
        cursor.Prepare(out.data(), int(out.size()), 0);
        length = EncodeFn(&record, &cursor);
        benchmark::DoNotOptimize(out.data());
    }
    // The record doesn't change between iterations, so the last length stands for all of them:
    // 1,000 iterations at 200 bytes would report 200,000. Widening to 64 bits comes before the
    // multiplication, which keeps long runs from overflowing an int.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * length);
}

// The encoder is needed here too: it makes the input once, before timing starts.
template <class Record, int (*EncodeFn)(const Record*, CNetData*), int (*DecodeFn)(Record*, CNetData*)>
void decodeRecord(benchmark::State& state) {
    Record record;
    samples::fillRecord(record, samples::Fill::Max);
    std::vector<std::uint8_t> in(1 << 20);
    CNetData writer;
    writer.Prepare(in.data(), int(in.size()), 0);
    const int length = EncodeFn(&record, &writer);
    for (auto _ : state) {
        // The target is constructed anew in each iteration, so its construction is part of the
        // decode figure.
        Record decoded;
        CNetData reader;
        // The reader is given the encoded length, not the buffer's size, so the unused rest of the
        // buffer is not offered as input.
        reader.Prepare(in.data(), length, 0);
        benchmark::DoNotOptimize(DecodeFn(&decoded, &reader));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * length);
}

// A whole received packet through the codec: header check, table lookup, decode, handler.
void dispatchRankingPacket(benchmark::State& state) {
    CGameServerProto proto;
    proto.Init();
    tagGMPKG_FRIEND_RANK_ACK reply;
    samples::fillRecord(reply, samples::Fill::Max);
    std::vector<std::uint8_t> packet(1 << 16);
    // The packet is built by the same codec object that decodes it, once and untimed; the loop
    // then decodes identical bytes each time.
    const int length = proto.Encode(GMPKG_FRIEND_RANK_ACK, &reply, packet.data(), int(packet.size()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(proto.Decode(GMPKG_FRIEND_RANK_ACK, packet.data(), length));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * length);
}

// Pastes the record's name into its type and its two functions: GMPKG_MAIL_LIST_NTF gives
// tagGMPKG_MAIL_LIST_NTF, EncodeGMPKG_MAIL_LIST_NTF and DecodeGMPKG_MAIL_LIST_NTF. A record can be
// listed below only if all three exist. The explicit names replace the long template expressions
// in the report and can be used in a filter.
#define BS_CODEC_BENCH(Rec)                                                                  \
    BENCHMARK(encodeRecord<tag##Rec, &Encode##Rec>)->Name("Encode/" #Rec);                  \
    BENCHMARK(decodeRecord<tag##Rec, &Encode##Rec, &Decode##Rec>)->Name("Decode/" #Rec);

BS_CODEC_BENCH(GMPKG_CLIENT_DATA_SYNC_REQ)
BS_CODEC_BENCH(GMPKG_CLIENT_DATA_SYNC_ACK)
BS_CODEC_BENCH(GMPKG_FRIEND_RANK_ACK)
BS_CODEC_BENCH(GMPKG_TASK_LIST_ACK)
BS_CODEC_BENCH(GMPKG_MAIL_LIST_NTF)
BS_CODEC_BENCH(GMPKG_FRIENDS_OPEN_ACK)
BENCHMARK(dispatchRankingPacket);

}  // namespace
