/*
 * Writes and reads MessagePack through the msgpack library. Each PackWriter call appends one value
 * or collection header to the writer's bytes, and the caller must then add as many items as the
 * header announced. For reading, PackedDocument walks the bytes with BoundsCheck before the
 * library builds its tree. PackedValue is only a pointer into that tree, so it must not outlive
 * the document.
 */
#include "core/serialization/MessagePack.h"

#include <cmath>
#include <limits>

#include <msgpack.h>

namespace mt {
namespace {

// Made afresh for each write, as it holds only the target and the callback. Get supplies the
// pointer that the library wants, and the temporary lives until the end of the full expression,
// which covers the call.
class Packer : msgpack_packer {
public:
    explicit Packer(Bytes& bytes) { msgpack_packer_init(this, &bytes, Append); }
    msgpack_packer* Get() { return this; }

private:
    static int Append(void* target, const char* data, size_t size) {
        Bytes& bytes = *static_cast<Bytes*>(target);
        const ByteView added = AsBytes({data, size});
        bytes.insert(bytes.end(), added.begin(), added.end());
        return 0;
    }
};

/// The library reserves room for a collection's items as soon as it has read their count, so five bytes could claim
/// gigabytes. This walks the value first, allocating nothing, to see that all it announces is really there.
class BoundsCheck {
public:
    explicit BoundsCheck(ByteView bytes) : _rest(bytes) {}

    // The tests run in ascending order of code, each relying on the earlier ones having returned.
    // The reserved code 0xC1 passes here and is left for the library's parser to refuse.
    void SkipValue(int depth) {
        const uint8_t code = Take(1)[0];
        if (code < 0x80 || code >= 0xE0) return;
        // An entry is two values, so 0x82, a map of two, skips four.
        if (code < 0x90) return SkipValues(2 * (code & 0x0F), depth);
        if (code < 0xA0) return SkipValues(code & 0x0F, depth);
        if (code < 0xC0) return Skip(code & 0x1F);
        if (code < 0xC4) return;                                      // nil, bool
        // The code picks the width of the length field: 0xC4, 0xC5 and 0xC6 have one, two and four
        // bytes.
        if (code < 0xC7) return Skip(Length(1 << (code - 0xC4)));     // bin
        // The extra byte is the extension's type, which the length does not count.
        if (code < 0xCA) return Skip(Length(1 << (code - 0xC7)) + 1); // ext
        if (code < 0xCC) return Skip(4 << (code - 0xCA));             // float
        // The low two bits give the size in both runs: 0xCD and 0xD1 are followed by two bytes,
        // 0xCF and 0xD3 by eight.
        if (code < 0xD4) return Skip(1 << (code & 3));                // uint, int
        if (code < 0xD9) return Skip((1 << (code - 0xD4)) + 1);       // fixext
        if (code < 0xDC) return Skip(Length(1 << (code - 0xD9)));     // str
        if (code < 0xDE) return SkipValues(Length(2 << (code - 0xDC)), depth);
        // The doubling is done in 64 bits, so even the largest four-byte count does not wrap.
        SkipValues(2 * Length(2 << (code - 0xDE)), depth);
    }

private:
    void SkipValues(uint64_t count, int depth) {
        // Bounds the recursion. The root is at depth 0, so thirty nested collections pass and a
        // thirty-first fails, even an empty one.
        if (depth == PackedDocument::MaxDepth) throw SerializationError("MessagePack data is nested too deeply");
        // Each value takes at least one byte, so a false count of billions stops in Take once the
        // bytes run out.
        for (uint64_t i = 0; i < count; ++i) SkipValue(depth + 1);
    }

    uint64_t Length(int width) {
        uint64_t length = 0;
        // Lengths are big-endian: 01 2C gives 300.
        for (const uint8_t byte : Take(width)) length = length << 8 | byte;
        return length;
    }

    void Skip(uint64_t count) { Take(count); }

    ByteView Take(uint64_t count) {
        if (count > _rest.size()) throw SerializationError("MessagePack data ends early");
        // Returns the front of the old view while _rest moves past it. The size check must come
        // first, since subspan and first do not check.
        return std::exchange(_rest, _rest.subspan(count)).first(count);
    }

    ByteView _rest;
};

void Expect(bool satisfied, std::string_view wanted) {
    if (!satisfied) throw SerializationError("MessagePack data holds another kind of value in place of {}", wanted);
}

bool IsInteger(const msgpack_object& object) {
    return object.type == MSGPACK_OBJECT_POSITIVE_INTEGER || object.type == MSGPACK_OBJECT_NEGATIVE_INTEGER;
}

[[noreturn]] void FailRange() { throw SerializationError("MessagePack data holds a number too large for its field"); }

} // namespace

void PackWriter::Nil() { msgpack_pack_nil(Packer(_bytes).Get()); }
void PackWriter::Bool(bool value) { (value ? msgpack_pack_true : msgpack_pack_false)(Packer(_bytes).Get()); }
void PackWriter::Signed(int64_t value) { msgpack_pack_int64(Packer(_bytes).Get(), value); }
void PackWriter::Unsigned(uint64_t value) { msgpack_pack_uint64(Packer(_bytes).Get(), value); }
void PackWriter::Float(float value) { msgpack_pack_float(Packer(_bytes).Get(), value); }
void PackWriter::Double(double value) { msgpack_pack_double(Packer(_bytes).Get(), value); }
void PackWriter::BeginArray(size_t count) { msgpack_pack_array(Packer(_bytes).Get(), count); }
void PackWriter::BeginMap(size_t count) { msgpack_pack_map(Packer(_bytes).Get(), count); }

void PackWriter::Text(std::string_view text) {
    msgpack_pack_str_with_body(Packer(_bytes).Get(), text.data(), text.size());
}

void PackWriter::Binary(ByteView bytes) {
    msgpack_pack_bin_with_body(Packer(_bytes).Get(), bytes.data(), bytes.size());
}

bool PackedValue::IsNil() const { return _object->type == MSGPACK_OBJECT_NIL; }

bool PackedValue::AsBool() const {
    Expect(_object->type == MSGPACK_OBJECT_BOOLEAN, "true or false");
    return _object->via.boolean;
}

int64_t PackedValue::AsSigned(int64_t min, int64_t max) const {
    // AsUnsigned also refuses whatever is not an integer. The cast needs max to be non-negative.
    // With the limits of int8_t, 200 fails here and -129 fails below.
    if (_object->type != MSGPACK_OBJECT_NEGATIVE_INTEGER)
        return static_cast<int64_t>(AsUnsigned(static_cast<uint64_t>(max)));
    if (_object->via.i64 < min) FailRange();
    return _object->via.i64;
}

uint64_t PackedValue::AsUnsigned(uint64_t max) const {
    Expect(IsInteger(*_object), "an integer");
    // The sign is tested by type because -1 read through u64 is the largest uint64_t, which would
    // pass when max is that too.
    if (_object->type == MSGPACK_OBJECT_NEGATIVE_INTEGER || _object->via.u64 > max) FailRange();
    return _object->via.u64;
}

float PackedValue::AsFloat() const {
    const double value = AsDouble();
    // Only finite values can be out of range: 1e39 fails, while infinity and NaN carry over to
    // float.
    if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max()) FailRange();
    return static_cast<float>(value);
}

double PackedValue::AsDouble() const {
    if (_object->type == MSGPACK_OBJECT_POSITIVE_INTEGER) return static_cast<double>(_object->via.u64);
    if (_object->type == MSGPACK_OBJECT_NEGATIVE_INTEGER) return static_cast<double>(_object->via.i64);
    Expect(_object->type == MSGPACK_OBJECT_FLOAT32 || _object->type == MSGPACK_OBJECT_FLOAT64, "a number");
    // The library widens a 32-bit float to double when it parses, so f64 is right for both types.
    return _object->via.f64;
}

std::string_view PackedValue::AsText() const {
    if (IsNil()) return {};
    Expect(_object->type == MSGPACK_OBJECT_STR, "text");
    return {_object->via.str.ptr, _object->via.str.size};
}

ByteView PackedValue::AsBinary() const {
    if (IsNil()) return {};
    Expect(_object->type == MSGPACK_OBJECT_BIN, "bytes");
    return AsBytes({_object->via.bin.ptr, _object->via.bin.size});
}

size_t PackedValue::ItemCount() const {
    if (IsNil()) return 0;
    Expect(_object->type == MSGPACK_OBJECT_ARRAY, "an array");
    return _object->via.array.size;
}

size_t PackedValue::EntryCount() const {
    if (IsNil()) return 0;
    Expect(_object->type == MSGPACK_OBJECT_MAP, "a map");
    return _object->via.map.size;
}

// Neither kind nor index is checked in these three. Call ItemCount or EntryCount first and stay
// below the result, which is 0 for nil.
PackedValue PackedValue::Item(size_t index) const { return PackedValue(_object->via.array.ptr[index]); }
PackedValue PackedValue::Key(size_t index) const { return PackedValue(_object->via.map.ptr[index].key); }
PackedValue PackedValue::Value(size_t index) const { return PackedValue(_object->via.map.ptr[index].val); }

// Ties the library's init and destroy calls to the object's lifetime.
struct PackedDocument::Tree : msgpack_unpacked {
    Tree() { msgpack_unpacked_init(this); }
    ~Tree() { msgpack_unpacked_destroy(this); }
};

PackedDocument::PackedDocument(ByteView bytes) : _tree(std::make_unique<Tree>()) {
    // Must run before the library sees the bytes. The tree is already a complete member, so it is
    // freed if this or the parse throws.
    BoundsCheck(bytes).SkipValue(0);
    size_t offset = 0;
    if (msgpack_unpack_next(_tree.get(), mt::AsText(bytes).data(), bytes.size(), &offset) != MSGPACK_UNPACK_SUCCESS)
        throw SerializationError("the data is not MessagePack");
}

// Defined here because unique_ptr needs the full Tree to delete it.
PackedDocument::~PackedDocument() = default;

PackedValue PackedDocument::Root() const { return PackedValue(_tree->data); }

} // namespace mt
