/*
 * Sends each item to either the writer or the reader, whichever the constructor set, so that one
 * sequence of Serialize calls both produces and parses the file. The typed overloads only pick a
 * matching pair of methods; Item does the work and keeps good_, which stops the pass after a
 * failure.
 */
#include "slot/PlayDataSerializer.h"

#include <limits>

// WriteArg is deduced apart from Value because the writer takes its arguments by value or const
// reference, while the reader needs Value&. Value also selects between the two ReadBool overloads.
template <class Value, class WriteArg>
void CPlayDataSerializer::Item(Value& v, void (CPlayDataWriter::*write)(WriteArg),
                               bool (CPlayDataReader::*read)(Value&)) {
    if (!good_) return;
    if (reader_ != nullptr) {
        good_ = (reader_->*read)(v);
        return;
    }
    (writer_->*write)(v);
    good_ = writer_->Good();
}

void CPlayDataSerializer::SerializeVersion() {
    if (reader_ != nullptr) {
        Serialize(reader_->version);
        return;
    }
    // Serialize needs a modifiable reference, so a copy is written and version_ stays untouched.
    int32_t version = version_;
    Serialize(version);
}

uint64_t CPlayDataSerializer::Remaining() const {
    return reader_ != nullptr ? reader_->Remaining() : std::numeric_limits<uint64_t>::max();
}

void CPlayDataSerializer::Serialize(int32_t& v) {
    Item(v, &CPlayDataWriter::WriteInt32, &CPlayDataReader::ReadInt32);
}
void CPlayDataSerializer::Serialize(int64_t& v) {
    Item(v, &CPlayDataWriter::WriteInt64, &CPlayDataReader::ReadInt64);
}
void CPlayDataSerializer::Serialize(uint64_t& v) {
    Item(v, &CPlayDataWriter::WriteU64, &CPlayDataReader::ReadU64);
}
void CPlayDataSerializer::Serialize(float& v) {
    Item(v, &CPlayDataWriter::WriteFloat, &CPlayDataReader::ReadFloat);
}
void CPlayDataSerializer::Serialize(bool& flag) {
    Item(flag, &CPlayDataWriter::WriteBool, &CPlayDataReader::ReadBool);
}
void CPlayDataSerializer::Serialize(uint8_t& flag) {
    Item(flag, &CPlayDataWriter::WriteBool, &CPlayDataReader::ReadBool);
}
void CPlayDataSerializer::Serialize(std::string& s) {
    Item(s, &CPlayDataWriter::WriteString, &CPlayDataReader::ReadString);
}

bool CPlayDataSerializer::SerializeCount(uint64_t& n, uint64_t minBytesEach) {
    if (!good_) return false;
    if (reader_ != nullptr) {
        good_ = reader_->ReadCount(n, minBytesEach);
    } else {
        // The minimum item size matters only when reading; a count being written is not checked.
        writer_->WriteU64(n);
        good_ = writer_->Good();
    }
    return good_;
}
