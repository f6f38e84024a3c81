#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/base/Bytes.h"
#include "engine/base/Error.h"

struct msgpack_object;

namespace mt {

/// Bytes that are not MessagePack, or not the record that was asked for.
class SerializationError : public Error {
public:
    using Error::Error;
};

/// Appends MessagePack values, each in its shortest form.
class PackWriter {
public:
    void Nil();
    void Bool(bool value);
    void Signed(int64_t value);
    void Unsigned(uint64_t value);
    void Float(float value);
    void Double(double value);
    void Text(std::string_view text);
    void Binary(ByteView bytes);
    /// The items follow.
    void BeginArray(size_t count);
    /// The entries follow, each a key and then its value.
    void BeginMap(size_t count);

    Bytes Finish() && { return std::move(_bytes); }

private:
    Bytes _bytes;
};

/// One value of a `PackedDocument`. The `As...` functions throw `SerializationError` when it is of another kind; to
/// those for text, bytes and collections, nil is an empty one.
class PackedValue {
public:
    explicit PackedValue(const msgpack_object& object) : _object(&object) {}

    bool IsNil() const;
    bool AsBool() const;
    int64_t AsSigned(int64_t min, int64_t max) const;
    uint64_t AsUnsigned(uint64_t max) const;
    /// Integers count as well.
    float AsFloat() const;
    double AsDouble() const;
    std::string_view AsText() const;
    ByteView AsBinary() const;

    size_t ItemCount() const;
    PackedValue Item(size_t index) const;
    size_t EntryCount() const;
    PackedValue Key(size_t index) const;
    PackedValue Value(size_t index) const;

private:
    const msgpack_object* _object;
};

/// The first value in some bytes, which must outlive it; what follows that value is ignored. The bytes may come from
/// anyone: they either parse, in memory proportional to their size, or the constructor throws `SerializationError`.
class PackedDocument {
public:
    static constexpr int MaxDepth = 30;

    explicit PackedDocument(ByteView bytes);
    ~PackedDocument();

    PackedValue Root() const;

private:
    struct Tree;
    std::unique_ptr<Tree> _tree;
};

} // namespace mt
