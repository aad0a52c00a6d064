#include "slot/PlayDataSerializer.h"

#include <limits>

template <class Value, class Write, class Read>
void CPlayDataSerializer::Item(Value& v, Write write, Read read) {
    if (!good_) return;
    if (reader_ != nullptr) {
        good_ = read(*reader_, v);
    } else {
        write(*writer_, v);
        good_ = writer_->Good();
    }
}

void CPlayDataSerializer::SerializeVersion() {
    if (reader_ != nullptr) {
        Serialize(reader_->version);
        return;
    }
    int32_t version = version_;
    Serialize(version);
}

uint64_t CPlayDataSerializer::Remaining() const {
    return reader_ != nullptr ? reader_->Remaining() : std::numeric_limits<uint64_t>::max();
}

void CPlayDataSerializer::Serialize(int32_t& v) {
    Item(v, [](CPlayDataWriter& w, int32_t x) { w.WriteInt32(x); },
         [](CPlayDataReader& r, int32_t& x) { return r.ReadInt32(x); });
}

void CPlayDataSerializer::Serialize(int64_t& v) {
    Item(v, [](CPlayDataWriter& w, int64_t x) { w.WriteInt64(x); },
         [](CPlayDataReader& r, int64_t& x) { return r.ReadInt64(x); });
}

void CPlayDataSerializer::Serialize(uint64_t& v) {
    Item(v, [](CPlayDataWriter& w, uint64_t x) { w.WriteU64(x); },
         [](CPlayDataReader& r, uint64_t& x) { return r.ReadU64(x); });
}

void CPlayDataSerializer::Serialize(float& v) {
    Item(v, [](CPlayDataWriter& w, float x) { w.WriteFloat(x); },
         [](CPlayDataReader& r, float& x) { return r.ReadFloat(x); });
}

void CPlayDataSerializer::Serialize(bool& flag) {
    Item(flag, [](CPlayDataWriter& w, bool x) { w.WriteBool(x); },
         [](CPlayDataReader& r, bool& x) { return r.ReadBool(x); });
}

void CPlayDataSerializer::Serialize(uint8_t& flag) {
    Item(flag, [](CPlayDataWriter& w, uint8_t x) { w.WriteBool(x != 0); },
         [](CPlayDataReader& r, uint8_t& x) { return r.ReadBool(x); });
}

void CPlayDataSerializer::Serialize(std::string& s) {
    Item(s, [](CPlayDataWriter& w, const std::string& x) { w.WriteString(x); },
         [](CPlayDataReader& r, std::string& x) { return r.ReadString(x); });
}

bool CPlayDataSerializer::SerializeCount(uint64_t& n, uint64_t minBytesEach) {
    Item(n, [](CPlayDataWriter& w, uint64_t x) { w.WriteU64(x); },
         [minBytesEach](CPlayDataReader& r, uint64_t& x) { return r.ReadCount(x, minBytesEach); });
    return good_;
}
