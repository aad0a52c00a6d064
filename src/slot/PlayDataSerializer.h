// PlayDataSerializer.h: one pass over the save file that either writes or reads it, so that each
// block is described once: a block function calls Serialize(field) for every item in file order,
// and the serializer writes the field's value or reads the file's value into it.
//
// Rules callers rely on:
//  - Writing never changes a value passed in; block functions may therefore serialize an object
//    that the save only reads.
//  - Reading leaves a value unchanged when its read fails; after the first failure every later
//    item fails too and Good() stays false, so a block function may serialize all its items and
//    test Good() once at the end.
//  - Counts that a reader must trust (list lengths) go through SerializeCount, which refuses a
//    count whose items could not fit into the rest of the file.
#pragma once

#include <cstdint>
#include <string>

#include "slot/PlayDataReader.h"
#include "slot/PlayDataWriter.h"

class CPlayDataSerializer {
public:
    // Writes through `writer` a file of version `version`.
    CPlayDataSerializer(CPlayDataWriter& writer, int32_t version) : writer_(&writer), version_(version) {}
    // Reads through `reader`; Version() is the reader's once the version item has been read.
    explicit CPlayDataSerializer(CPlayDataReader& reader) : reader_(&reader) {}

    bool IsReading() const { return reader_ != nullptr; }
    bool Good() const { return good_; }
    // A value read from the file cannot be applied: the pass fails from here on.
    bool Fail() {
        good_ = false;
        return false;
    }
    // The file's version: what is written, or what was read.
    int32_t Version() const { return reader_ != nullptr ? reader_->version : version_; }
    // The version item itself.
    void SerializeVersion();
    // Reading: bytes between the read position and the end of the file. Writing: unlimited.
    uint64_t Remaining() const;

    void Serialize(int32_t& v);      // int32
    void Serialize(int64_t& v);      // int64: low, then high 32 bits
    void Serialize(uint64_t& v);     // u64
    void Serialize(float& v);        // float32, raw bits
    void Serialize(bool& flag);      // one byte 0 or 1; any non-zero byte reads as true
    void Serialize(uint8_t& flag);   // a flag byte, as bool
    void Serialize(std::string& s);  // u64 length, then the bytes
    // A u64 count of items that take at least `minBytesEach` bytes each. False when it fails.
    bool SerializeCount(uint64_t& n, uint64_t minBytesEach);

private:
    // One item: read into `v`, or `v` written.
    template <class Value, class WriteArg>
    void Item(Value& v, void (CPlayDataWriter::*write)(WriteArg), bool (CPlayDataReader::*read)(Value&));

    CPlayDataWriter* writer_ = nullptr;
    CPlayDataReader* reader_ = nullptr;
    int32_t version_ = 0;
    bool good_ = true;
};
